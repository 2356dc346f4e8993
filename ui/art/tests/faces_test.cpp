// The faces say what they are: coins and sticks counted as connected marks,
// the bird's parts, and the colours of the glyph faces.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stored_picture.h"

namespace kolvash::ui::test {
namespace {

// Checks drawn faces by cutting each picture into connected regions and comparing their number,
// colours, shape and place with tables of what a face should show. A test reads a stored picture,
// has marks or regionsOf split it, and then examines the regions, which regions hands back in
// reading order. The tests index into that order, so it carries meaning: the first coin or stick
// is the one with the highest top row. Region starts with bounds no pixel can have, so that the
// first pixel added sets all four.
struct Region {
    int left = 99, top = 99, right = -1, bottom = -1;
    std::set<Rgb> colours;
    std::map<int, std::vector<int>> rows; // the region's x positions, row by row
    double cx = 0, cy = 0;
    int size = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// A flood fill with its own stack. Pixels are marked in `seen` when pushed, not when popped;
// otherwise a pixel with several neighbours would be stacked repeatedly and inflate size, rows and
// the centre. The x positions in a row come in visiting order, so users take their minimum and
// maximum.
void grow(const StoredPicture& p, const std::function<bool(int, int)>& in, std::vector<bool>& seen,
          int x0, int y0, Region& r) {
    std::vector<std::pair<int, int>> todo = {{x0, y0}};
    seen[static_cast<std::size_t>(y0 * kWidth + x0)] = true;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        r.left = std::min(r.left, x), r.right = std::max(r.right, x);
        r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
        r.colours.insert(p.rgb(x, y));
        r.rows[y].push_back(x);
        r.cx += x, r.cy += y, ++r.size;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // The same limits as the scan in regions: the picture's outer pixels belong to no
                // region.
                if (nx < 1 || nx > 46 || ny < 1 || ny > 58) continue;
                const auto at = static_cast<std::size_t>(ny * kWidth + nx);
                if (!seen[at] && in(nx, ny)) {
                    seen[at] = true;
                    todo.push_back({nx, ny});
                }
            }
        }
    }
    // Until here cx and cy are sums. The start pixel is always counted, so size is at least 1.
    r.cx /= r.size, r.cy /= r.size;
}

// The 8-connected regions of the face's inside whose pixels pass `in`, in
// reading order: by top row, then by left column.
std::vector<Region> regions(const StoredPicture& p, const std::function<bool(int, int)>& in) {
    std::vector<bool> seen(kWidth * kHeight, false);
    std::vector<Region> out;
    for (int y = 1; y <= 58; ++y) {
        for (int x = 1; x <= 46; ++x) {
            if (seen[static_cast<std::size_t>(y * kWidth + x)] || !in(x, y)) continue;
            out.emplace_back();
            grow(p, in, seen, x, y, out.back());
        }
    }
    // The scan finds regions by their first pixel in the top row, but a region may reach further
    // left lower down. Of two regions that start in row 5, one found at x 20 that leans down to x
    // 4 must come before one whose left is 10.
    std::sort(out.begin(), out.end(), [](const Region& a, const Region& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return out;
}

// Any colour but the face's own counts, so a coin of several colours stays one region, and two
// marks that touch merge and upset the count.
std::vector<Region> marks(const StoredPicture& p) {
    return regions(p, [&p](int x, int y) { return p.rgb(x, y) != kSets[0].face; });
}

// One exact colour only, which picks out a part of a larger mark, such as the centre of a coin.
std::vector<Region> regionsOf(const StoredPicture& p, Rgb colour) {
    return regions(p, [&p, colour](int x, int y) { return p.rgb(x, y) == colour; });
}

// B a blue coin, R a red coin, D a blue coin with a dark-red centre.
struct CoinFace {
    // The picture's index; less 9 it is the number of coins, so 18 has nine.
    int index;
    // One letter for each coin, in the order regions returns them.
    std::string coins;
    int diameter; // 0: not checked
};

const CoinFace kCoinFaces[] = {
    {10, "D", 29},      {11, "BB", 20},      {12, "BRB", 0},
    {13, "BBBB", 0},    {14, "BBRBB", 0},    {15, "BBRRRR", 0},
    {16, "BBBRRRR", 0}, {17, "BBBBBBBB", 0}, {18, "BBBRRRBBB", 0},
};

std::set<Rgb> coinColours(char code) {
    if (code == 'D') return {kBlue, kLightGrey, kDarkRed};
    return {code == 'B' ? kBlue : kRed, kLightGrey};
}

// The colour sets must match exactly, so a stray colour fails as well as a missing one. Equal
// width and height of the bounding box stand for roundness. A wrong count ends the test at once,
// because the loop indexes both lists together.
TEST(Circles, ShowTheirCoinsInCountColourAndOrder) {
    for (const CoinFace& face : kCoinFaces) {
        SCOPED_TRACE("circles " + std::to_string(face.index - 9));
        const std::vector<Region> coins = marks(readPicture(0, face.index));
        ASSERT_EQ(coins.size(), face.coins.size());
        for (std::size_t i = 0; i < coins.size(); ++i) {
            EXPECT_EQ(coins[i].colours, coinColours(face.coins[i])) << "coin " << i;
            EXPECT_EQ(coins[i].width(), coins[i].height()) << "coin " << i << " is round";
            if (face.diameter) {
                EXPECT_EQ(coins[i].width(), face.diameter);
            }
        }
    }
}

TEST(Circles, OneHasItsDarkRedCentreInTheMiddle) {
    const StoredPicture p = readPicture(0, 10);
    const Region centre = regionsOf(p, kDarkRed).at(0);
    EXPECT_EQ(regionsOf(p, kDarkRed).size(), 1u);
    // 23.5 is midway between columns 1 and 46, and 29.5 between rows 1 and 58.
    EXPECT_NEAR(centre.cx, 23.5, 0.5);
    EXPECT_NEAR(centre.cy, 29.5, 0.5);
}

TEST(Circles, ThreeLieOnTheFallingDiagonalAndSevenStartsWithASlant) {
    for (int index : {12, 16}) {
        const std::vector<Region> coins = marks(readPicture(0, index));
        ASSERT_GE(coins.size(), 3u);
        for (int i = 1; i < 3; ++i) {
            // Neighbours may share up to two columns: after a coin that ends at x 16, the next may
            // start at 15 but not at 14.
            EXPECT_GT(coins[i].left, coins[i - 1].right - 2) << "index " << index;
            EXPECT_GT(coins[i].top, coins[i - 1].top) << "index " << index;
        }
    }
}

// G a green stick, R a red stick.
const std::pair<int, std::string> kStickFaces[] = {
    {20, "GG"},     {21, "GGG"},     {22, "GGGG"},     {23, "GGRGG"},
    {24, "GGGGGG"}, {25, "RGGGGGG"}, {26, "GGGGGGGG"}, {27, "GRGGRGGRG"},
};

// A stick is hollow (some row crosses it twice) and jointed (some row
// inside it is inked straight across).
void expectJointedOutline(const Region& stick) {
    bool hollow = false, jointed = false;
    for (const auto& [y, xs] : stick.rows) {
        // The width from the first to the last pixel of the row. Pixels at 10, 11, 16 and 17 span
        // 8 but number 4, so the row has a gap and the stick is hollow.
        const int span =
            *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()) + 1;
        hollow |= span > static_cast<int>(xs.size());
        // The top and bottom rows are left out, since a closed end would pass for a joint; so are
        // solid rows narrower than 6 pixels.
        jointed |=
            y != stick.top && y != stick.bottom && static_cast<int>(xs.size()) == span && span >= 6;
    }
    EXPECT_TRUE(hollow);
    EXPECT_TRUE(jointed);
    EXPECT_GT(stick.height(), stick.width());
}

TEST(Bamboo, ShowsJointedSticksInCountColourAndOrder) {
    for (const auto& [index, sticks] : kStickFaces) {
        SCOPED_TRACE("bamboo " + std::to_string(index - 18));
        const std::vector<Region> found = marks(readPicture(0, index));
        ASSERT_EQ(found.size(), sticks.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE("stick " + std::to_string(i));
            EXPECT_EQ(found[i].colours, std::set<Rgb>{sticks[i] == 'G' ? kGreen : kRed});
            expectJointedOutline(found[i]);
        }
    }
}

// Twice the middle of row y, which keeps half pixels in whole numbers: a row from 10 to 17 gives
// 27 for 13.5. The row must exist in the region, or at() throws.
int doubledCentre(const Region& r, int y) {
    const std::vector<int>& xs = r.rows.at(y);
    return *std::min_element(xs.begin(), xs.end()) + *std::max_element(xs.begin(), xs.end());
}

TEST(Bamboo, EightsInnerSticksLeanTogether) {
    const std::vector<Region> s = marks(readPicture(0, 26));
    ASSERT_EQ(s.size(), 8u);
    for (int row = 0; row < 2; ++row) {
        // Reading order puts the upper four sticks at 0 to 3 and the lower four at 4 to 7, so the
        // inner pairs are 1 and 2, then 5 and 6.
        const Region& left = s[static_cast<std::size_t>(4 * row + 1)];
        const Region& right = s[static_cast<std::size_t>(4 * row + 2)];
        const int gapTop = doubledCentre(right, right.top) - doubledCentre(left, left.top);
        const int gapBottom = doubledCentre(right, right.bottom) - doubledCentre(left, left.bottom);
        if (row == 0) {
            // The gaps are doubled, so the margin of 4 means more than 2 pixels: gaps of 14 and 20
            // pass, being 7 and 10 pixels.
            EXPECT_LT(gapTop + 4, gapBottom) << "upper row meets at the top";
        } else {
            EXPECT_LT(gapBottom + 4, gapTop) << "lower row meets at the bottom";
        }
        EXPECT_EQ(s[static_cast<std::size_t>(4 * row)].width(), 8) << "outer sticks stand upright";
    }
}

TEST(Bamboo, OneIsABirdWithFanWingsEyeAndLegs) {
    const StoredPicture p = readPicture(0, 19);
    const std::vector<Region> fan = regionsOf(p, kPurple), wings = regionsOf(p, kGreen);
    const std::vector<Region> red = regionsOf(p, kRed);
    ASSERT_EQ(fan.size(), 1u);
    ASSERT_EQ(wings.size(), 1u);
    // Sorted by top row, the first red region is the highest and the other two are taken as the
    // legs.
    ASSERT_EQ(red.size(), 3u);
    EXPECT_LT(fan[0].cy, wings[0].cy);
    EXPECT_GT(wings[0].width(), fan[0].width() * 3 / 4) << "wings spread wide";
    EXPECT_LT(red[0].cx, wings[0].cx) << "the red mark sits at the upper left of the wings";
    EXPECT_LT(red[0].cy, wings[0].cy);
    // A leg's centre may lie just above the wings' lowest row: with a bottom of 40 it must be
    // beyond 38.
    for (int leg : {1, 2}) EXPECT_GT(red[static_cast<std::size_t>(leg)].cy, wings[0].bottom - 2);
}

std::set<Rgb> insideColours(const StoredPicture& p) {
    std::set<Rgb> out;
    for (int y = 1; y <= 58; ++y) {
        for (int x = 1; x <= 46; ++x) out.insert(p.rgb(x, y));
    }
    return out;
}

// Pictures 10 to 27 are coins, sticks and the bird, which have their own tests. For the rest the
// set must be equal, so each expected colour has to occur and no other may.
TEST(Glyphs, UseOnlyTheirMarkColours) {
    const Rgb face = kSets[0].face;
    for (int index = 1; index <= 33; ++index) {
        if (index >= 10 && index <= 27) continue;
        SCOPED_TRACE("picture " + std::to_string(index));
        std::set<Rgb> expected = {face, kBlack};
        if (index <= 9) expected.insert(kRed);
        if (index == 32) expected = {face, kGreen};
        if (index == 33) expected = {face, kRed};
        const StoredPicture p = readPicture(0, index);
        EXPECT_EQ(insideColours(p), expected);
        // A single pixel of each colour would satisfy the set, so the total inked area is checked
        // too.
        int inked = 0;
        for (const Region& r : marks(p)) inked += r.size;
        EXPECT_GT(inked, 60) << "the glyph is drawn";
    }
}

TEST(Glyphs, CharactersPutTheNumeralAboveTheRedSign) {
    for (int index = 1; index <= 9; ++index) {
        const StoredPicture p = readPicture(0, index);
        // y grows downwards, so the lowest black pixel has the greatest bottom, and each red
        // region must start below it.
        int lowestBlack = 0;
        for (const Region& r : regionsOf(p, kBlack)) lowestBlack = std::max(lowestBlack, r.bottom);
        for (const Region& r : regionsOf(p, kRed)) EXPECT_GT(r.top, lowestBlack) << index;
        EXPECT_LT(lowestBlack, 30) << index;
    }
}

} // namespace
} // namespace kolvash::ui::test
