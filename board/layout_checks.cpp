// Compile-time proof that the derived tables equal the layout as drawn up by
// hand: the formulas per layer, the example places and the row ends.
#include "layout.h"

namespace kolvash {
namespace {

// The position that p rests on in slot k, written out per layer without the overlap test that
// builds the real table. Slot 0 is the upper of two tiles beneath, slot 1 the lower.
constexpr int16_t expectedBelow(int k, int p) {
    if (p < 48 || k > 1) return kNoTile;
    // Half a row down, so each tile straddles two rows of eight: 48 rests on 0 and 8.
    if (p < 88) return static_cast<int16_t>(k == 0 ? p - 48 : p - 40);
    if (p < 118) {
        // In line with the rows beneath but one column in, so there is a single support: 94 has r
        // = 1, c = 0 and rests on 57.
        const int c = (p - 88) % 6, r = (p - 88) / 6;
        return k == 0 ? static_cast<int16_t>(49 + 8 * r + c) : kNoTile;
    }
    if (p < 130) {
        const int c = (p - 118) % 4, r = (p - 118) / 4;
        return k == 0 ? static_cast<int16_t>(95 + 6 * r + c) : kNoTile;
    }
    if (p < 134) {
        const int c = (p - 130) % 2, r = (p - 130) / 2;
        // Half a row off again: 130 rests on 119 and 123, 132 on 123 and 127.
        return static_cast<int16_t>((k == 0 ? 119 : 123) + 4 * r + c);
    }
    return static_cast<int16_t>((k == 0 ? 130 : 132) + (p - 134));
}

constexpr bool belowMatches() {
    for (int p = 0; p < kTiles; ++p)
        for (int k = 0; k < 4; ++k)
            if (below[p][k] != expectedBelow(k, p)) return false;
    return true;
}

// Slot k of above(x) is i exactly when slot k of below(i) is x.
constexpr bool aboveInvertsBelow() {
    for (int x = 0; x < kTiles; ++x)
        for (int k = 0; k < 4; ++k) {
            // Stays kNoTile when no tile names x in this slot, so unused slots are compared too.
            int16_t expected = kNoTile;
            for (int i = 0; i < kTiles; ++i)
                if (below[i][k] == x) expected = static_cast<int16_t>(i);
            if (above[x][k] != expected) return false;
        }
    return true;
}

// Each constant is the board origin plus the layer's offset, less 8 pixels per layer. For layer 2
// that is left 50 - 8 = 42 and top 40 + 30 - 8 = 62.
constexpr bool placesMatch() {
    for (int p = 0; p < kTiles; ++p) {
        int left = 0, top = 0;
        if (p < 48)
            left = 50 + 48 * (p % 8), top = 40 + 60 * (p / 8);
        else if (p < 88)
            left = 42 + 48 * ((p - 48) % 8), top = 62 + 60 * ((p - 48) / 8);
        else if (p < 118)
            left = 82 + 48 * ((p - 88) % 6), top = 54 + 60 * ((p - 88) / 6);
        else if (p < 130)
            left = 122 + 48 * ((p - 118) % 4), top = 106 + 60 * ((p - 118) / 4);
        else if (p < 134)
            left = 162 + 48 * ((p - 130) % 2), top = 128 + 60 * ((p - 130) / 2);
        else
            left = 154 + 48 * (p - 134), top = 150;
        if (tileLeft(p) != left || tileTop(p) != top) return false;
    }
    return true;
}

constexpr bool rowsMatch() {
    constexpr int lefts[kRowCount] = {0,  8,  16,  24,  32,  40,  48,  56,  64,  72,  80,
                                      88, 94, 100, 106, 112, 118, 122, 126, 130, 132, 134};
    constexpr int rights[kRowCount] = {7,  15, 23,  31,  39,  47,  55,  63,  71,  79,  87,
                                       93, 99, 105, 111, 117, 121, 125, 129, 131, 133, 135};
    int ends = 0;
    for (int row = 0; row < kRowCount; ++row) {
        if (rowEnd[lefts[row]] != RowEnd::left || rowEnd[rights[row]] != RowEnd::right)
            return false;
        for (int p = lefts[row]; p <= rights[row]; ++p)
            if (rowOf[p] != row) return false;
    }
    // The loop above looks only at the listed ends. Counting them all, 2 * 22 = 44, rules out a
    // stray end inside a row.
    for (int p = 0; p < kTiles; ++p) ends += rowEnd[p] != RowEnd::inside;
    return ends == 2 * kRowCount;
}

// These are constant expressions, so a mismatch stops the build and nothing runs at start-up.
static_assert(belowMatches());
static_assert(aboveInvertsBelow());
static_assert(placesMatch());
static_assert(rowsMatch());
// The lower tile comes first: 132 has 123 as its upper support, slot 0, while 130 has it as its
// lower one, slot 1.
static_assert(above[123][0] == 132 && above[123][1] == 130);
static_assert(above[124][0] == 133 && above[124][1] == 131);
static_assert(below[88][0] == 49 && below[88][1] == kNoTile);
static_assert(below[118][0] == 95 && below[118][1] == kNoTile);
static_assert(kTileWidth == 56 && kTileHeight == 68);

} // namespace
} // namespace kolvash
