// Arguments repeated in error messages pass through printable() first, so that
// a message stays on one line and no escape sequence typed or pasted into an
// argument reaches the terminal.
#pragma once

#include <string>
#include <string_view>

namespace kolvash {

// `text` with every control character (C0, DEL, C1), line or paragraph
// separator, bidirectional override and byte outside valid UTF-8 written as a
// C-style escape (\n, \t, \r, \x1b); a backslash becomes \\ so that escapes
// cannot be forged. Other UTF-8 text, such as a full-width digit, is kept.
std::string printable(std::string_view text);

} // namespace kolvash
