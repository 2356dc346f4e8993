// Reading the game number that the player typed.
#pragma once

#include <string_view>

namespace kolvash {

// The longest leading decimal number of the text (blanks before it skipped,
// an optional sign, at most one point); its integer part when the number lies
// in 1..10000, otherwise `current`.
int readGameNumber(std::string_view text, int current);

} // namespace kolvash
