/*
 * Checks that readGameNumber turns typed text into a deal number from 1 to 10000 and otherwise
 * returns the current number handed to it. A table pairs texts with exact results, and a growing
 * string of mixed bytes is then checked for the range alone.
 */
#include "number_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvash {
namespace {

TEST(NumberEntry, Table) {
    // No text in the table reads as 777, so this result can only be the fallback.
    constexpr int current = 777;
    struct Case {
        std::string text;
        int expected;
    };
    // The upper limit counts the fraction: 10000.0 is taken, 10000.5 is not, though 1.9 gives 1.
    // The text with a zero byte is given its length, 5, or it would end at that byte.
    const Case cases[] = {
        {"1", 1},
        {"10000", 10000},
        {"1.9", 1},
        {"  42", 42},
        {"42abc", 42},
        {"", current},
        {"abc", current},
        {"0", current},
        {"0.5", current},
        {"-3", current},
        {"10000.5", current},
        {"10000.50", current}, // a fraction whose last digit is zero
        {"10000.05", current},
        {"10001", current},
        {std::string(100, '9'), current},
        {"-" + std::string(100, '9'), current},
        {"10000.0", 10000},
        {"+42", 42},
        {"0042", 42},
        {"9999.999", 9999},
        {".5", current},
        {"5.", 5},
        {"-0", current},
        {"-", current},
        {".", current},
        {"1.2.3", 1},
        {"4 2", 4}, // the number ends at a blank
        {"1e3", 1}, // no exponents
        {"\t\n 12", 12},
        {"\xE3\x80\x80"
         "12",
         12},                                          // ideographic space before it
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", 123}, // full-width digits
        {"\xEF\xBC", current},                         // a cut-off character
        {"+-5", current},
        {std::string(100, '0') + "7", 7},
        {"1" + std::string(100, '0'), current},
        {std::string("12\0"
                     "34",
                     5),
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        EXPECT_EQ(readGameNumber(c.text, current), c.expected);
    }
}

TEST(NumberEntry, AnyBytesAreSafe) {
    std::string text;
    for (int i = 0; i < 4096; ++i) {
        // As 131 is odd, any 256 steps in a row give every byte value once: 7, 138, 13 and so on.
        text.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
        const int n = readGameNumber(text, 5);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 10000);
    }
}

} // namespace
} // namespace kolvash
