/*
 * Runs printable() over a table of named inputs and compares the whole result, covering text that
 * is kept, controls that are escaped and malformed UTF-8.
 */
#include "printable.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

TEST(Printable, EscapesWhatWouldBreakTheLineOrSteerTheTerminal) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view shown;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the nul byte, at which a plain literal would end. Some literals are
    // split because a hex escape takes every hex digit after it: "\x80" followed directly by 1
    // would be read as one number, 0x801.
    const Case cases[] = {
        {"digits", "5", "5"},
        {"newline", "5\n", "5\\n"},
        {"carriage return and tab", "\r\t", "\\r\\t"},
        {"escape sequence", "\x1b[31m7", "\\x1b[31m7"},
        {"nul byte", "1\0"sv, "1\\x00"},
        {"delete", "\x7f", "\\x7f"},
        {"backslash", "\\x41", "\\\\x41"},
        {"full-width digit", "５", "５"},
        {"Japanese word", "一万", "一万"},
        {"C1 control (CSI)",
         "\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"line separator", "a\u2028b", "a\\xe2\\x80\\xa8b"},
        {"right-to-left override", "\u202e1", "\\xe2\\x80\\xae1"},
        {"stray continuation byte",
         "\x80"
         "1",
         "\\x801"},
        {"truncated sequence", "\xe4\xb8", "\\xe4\\xb8"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"four-byte emoji", "\xf0\x9f\x80\x84", "\xf0\x9f\x80\x84"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(c.text), c.shown);
    }
}

} // namespace
} // namespace kolvash
