// Reading the game number that the player typed.
//
// Blanks before the number are skipped (ASCII blanks and the ideographic
// space); the number is an optional sign, digits and at most one decimal
// point, and ends at the first character that cannot continue it, blanks
// included. Full-width digits count as digits, since a Japanese input method
// often types them. Exponents are not read: "1e3" is 1.
#include "number_entry.h"

#include "random.h"

#include <cstdint>

namespace kolvash {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The digit value 0..9 at the cursor, or -1.
    int digit() const {
        if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            return text_[pos_] - '0';
        // U+FF10..U+FF19, FULLWIDTH DIGIT ZERO..NINE: EF BC 90..99.
        if (startsWith("\xEF\xBC") && pos_ + 2 < text_.size()) {
            const auto last = static_cast<unsigned char>(text_[pos_ + 2]);
            if (last >= 0x90 && last <= 0x99) return last - 0x90;
        }
        return -1;
    }
    void skipDigit() { pos_ += text_[pos_] >= '0' && text_[pos_] <= '9' ? 1 : 3; }

    bool accept(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    void skipBlanks() {
        for (;;) {
            if (accept(' ') || accept('\t') || accept('\r') || accept('\n')) continue;
            if (!startsWith("\xE3\x80\x80")) return; // U+3000 IDEOGRAPHIC SPACE
            pos_ += 3;
        }
    }

private:
    bool startsWith(std::string_view prefix) const {
        return text_.substr(pos_).starts_with(prefix);
    }

    std::string_view text_;
    size_t pos_ = 0;
};

struct Number {
    bool negative = false;
    bool hasDigits = false;
    int64_t whole = 0;     // capped: anything above the cap is out of range anyway
    bool fraction = false; // a nonzero digit after the point
};

constexpr int64_t kCap = 1'000'000;

Number readNumber(Reader& in) {
    Number n;
    in.skipBlanks();
    if (!in.accept('+')) n.negative = in.accept('-');
    for (int d = in.digit(); d >= 0; d = in.digit()) {
        n.whole = n.whole >= kCap ? kCap : n.whole * 10 + d;
        n.hasDigits = true;
        in.skipDigit();
    }
    if (!in.accept('.')) return n;
    for (int d = in.digit(); d >= 0; d = in.digit()) {
        n.fraction = n.fraction || d != 0;
        n.hasDigits = true;
        in.skipDigit();
    }
    return n;
}

} // namespace

int readGameNumber(std::string_view text, int current) {
    Reader in(text);
    const Number n = readNumber(in);
    // Text without a leading number reads as 0, which is no game.
    if (!n.hasDigits || n.negative || n.whole < 1) return current;
    if (n.whole > kLastGame || (n.whole == kLastGame && n.fraction)) return current;
    return static_cast<int>(n.whole);
}

} // namespace kolvash
