/*
 * Turns text into a form that fits on one terminal line, working from the front one character at a
 * time. Plain ASCII is copied at once; anything else goes through the UTF-8 decoder, and the code
 * point found decides whether the whole sequence is copied or each of its bytes is escaped.
 */
#include "printable.h"

namespace kolvash {
namespace {

struct CodePoint {
    size_t length = 0; // 0: not a valid UTF-8 sequence
    char32_t value = 0;
};

// The well-formed UTF-8 sequence at the start of `text` (no overlong forms,
// no surrogates, nothing above U+10FFFF).
CodePoint decodeUtf8(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {};
    // Drops the length marker bits of the lead byte: for length 3 the mask is 0x0F, so 0xE4 leaves
    // 4.
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        value = value << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length, the table refuses overlong forms that the lead byte lets through: E0 80
    // 80 decodes to 0, below 0x800. ED A0 80 gives 0xD800, a surrogate.
    if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return {};
    return {length, value};
}

// C1 controls steer terminals like ESC does; the separators break lines; the
// bidirectional controls reorder what the reader sees.
bool showsAsItself(char32_t value) {
    return value >= 0xA0 && value != 0x2028 && value != 0x2029 &&
           !(value >= 0x202A && value <= 0x202E) && !(value >= 0x2066 && value <= 0x2069);
}

void appendEscaped(std::string& out, char character) {
    const auto byte = static_cast<unsigned char>(character);
    constexpr char hex[] = "0123456789abcdef";
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        out += {'\\', 'x', hex[byte >> 4], hex[byte & 0xF]};
    }
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        const CodePoint code = byte >= 0x80 ? decodeUtf8(text) : CodePoint{};
        // After an invalid sequence only one byte is consumed, so decoding starts afresh at the
        // next byte and valid text behind a stray byte survives.
        const size_t length = code.length == 0 ? 1 : code.length;
        if (code.length != 0 && showsAsItself(code.value)) {
            out.append(text.substr(0, length));
        } else {
            for (size_t i = 0; i < length; ++i) appendEscaped(out, text[i]);
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace kolvash
