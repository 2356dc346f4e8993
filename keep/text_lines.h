// The plain text the game keeps its files in: short lines of a word and
// numbers, in ASCII, read back strictly so that a damaged file is refused
// whole rather than half believed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash::keep {

// The file cut into lines after the checks every kept file passes: not
// empty, text (printable ASCII and line ends), and ending in a line end.
struct Lines {
    std::vector<std::string_view> lines;
    std::string problem; // empty when the lines can be read
};
Lines splitLines(std::string_view text);

// The words of a line, split at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line);

// A number of at most twelve digits, nothing else.
std::optional<int64_t> numberOf(std::string_view word);

// Checks the first line, "<kind> <version>": the kind this reader knows, at
// a version it can read. Empty when it can.
std::string checkHeader(std::string_view line, std::string_view kind, int version);

} // namespace kolvash::keep
