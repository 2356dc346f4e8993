// The stored form and the frame of the 102 tile pictures.
#include <array>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "stored_picture.h"

namespace kolvash::ui::test {
namespace {

// One more than 0xFFFFFF, so it equals no colour that StoredPicture::rgb can return.
constexpr Rgb kInside = 0x1000000; // the face's inside, which the marks may use

// The frame as the tile's look describes it, built by drawing its parts in
// turn: outline, bands, diagonals, then the transparent corners.
using Frame = std::array<std::array<Rgb, kWidth>, kHeight>;

// Leaves the face alone and splits the corner the two bands share along its diagonal: (50,61) has
// 2 > 1 and takes the column's colour, (49,62) has 1 < 2 and takes the row's. Pixels on the
// diagonal get neither; expectedFrame draws them.
void drawBands(Frame& f) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb column = x < 52 ? kLightGrey : x < 55 ? kGold : kBlack;
            const Rgb row = y < 64 ? kLightGrey : y < 67 ? kGold : kBlack;
            if (x >= 48 && (y < 60 || x - 48 > y - 60)) f[y][x] = column;
            if (y >= 60 && (x < 48 || x - 48 < y - 60)) f[y][x] = row;
        }
    }
}

Frame expectedFrame() {
    Frame f{};
    for (auto& row : f) row.fill(kInside);
    for (int x = 0; x < 48; ++x) f[0][x] = f[59][x] = kBlack;
    for (int y = 0; y < 60; ++y) f[y][0] = f[y][47] = kBlack;
    drawBands(f);
    // The diagonals must follow drawBands, which would paint over them.
    for (int i = 0; i < 8; ++i) f[1 + i][48 + i] = kBlack;
    for (int i = 0; i < 7; ++i) f[60 + i][1 + i] = kBlack;
    for (int x = 8; x < 56; ++x) f[67][x] = kBlack;
    for (int i = 0; i < 8; ++i) f[60 + i][48 + i] = kBlack;
    // Each corner has 8 + 7 + ... + 1 = 36 pixels, just outside its diagonal: in row 3 the key
    // colour starts at x = 51, beside the black pixel at x = 50.
    for (int r = 0; r < 8; ++r) {
        for (int x = 48 + r; x < 56; ++x) f[r][x] = kKey;
        for (int x = 0; x <= r; ++x) f[60 + r][x] = kKey;
    }
    return f;
}

// Both ends count: 40 by 46 pixels, which leaves 3 columns at each side and 6 rows above and
// below, inside the outline.
bool inMarkBox(int x, int y) {
    return x >= 4 && x <= 43 && y >= 7 && y <= 52;
}

class EveryPicture : public ::testing::Test {
protected:
    // An ASSERT in check returns from that callback only, so the remaining pictures are still
    // checked; the trace names the file in each failure.
    static void forEach(const std::function<void(int, int, const StoredPicture&)>& check) {
        for (int set = 0; set < 3; ++set) {
            for (int index = 0; index < kKinds; ++index) {
                SCOPED_TRACE(picturePath(set, index));
                check(set, index, readPicture(set, index));
            }
        }
    }
};

TEST_F(EveryPicture, IsOneGif89aImageWithTheFixedColourTable) {
    const std::set<Rgb> markColours = {kRed, kDarkRed, kBlue, kGreen, kPurple};
    forEach([&](int set, int, const StoredPicture& p) {
        EXPECT_EQ(p.signature, "GIF89a");
        EXPECT_EQ(p.width, kWidth);
        EXPECT_EQ(p.height, kHeight);
        EXPECT_EQ(p.imageCount, 1);
        EXPECT_FALSE(p.hasLocalColours);
        EXPECT_EQ(p.transparentIndex, 0);
        ASSERT_EQ(p.colours.size(), 8u);
        EXPECT_EQ(p.colours[0], kKey);
        EXPECT_EQ(p.colours[1], kBlack);
        EXPECT_EQ(p.colours[2], kGold);
        EXPECT_EQ(p.colours[3], kLightGrey);
        EXPECT_EQ(p.colours[4], kSets[set].face);
        std::set<int> used(p.pixels.begin(), p.pixels.end());
        // Which mark colour sits at which entry is left open: a picture that uses only entry 5 of
        // these needs a mark colour there and black at 6 and 7.
        for (int entry = 5; entry < 8; ++entry) {
            if (used.count(entry)) {
                EXPECT_EQ(markColours.count(p.colours[entry]), 1u) << "entry " << entry;
            } else {
                EXPECT_EQ(p.colours[entry], kBlack) << "unused entry " << entry;
            }
        }
    });
}

TEST_F(EveryPicture, HasTheFrameOfTheTile) {
    const Frame frame = expectedFrame();
    forEach([&](int, int, const StoredPicture& p) {
        // StoredPicture::index does not check its range, so the count, 56 * 68 = 3808, must hold
        // before pixels are read.
        ASSERT_EQ(p.pixels.size(), std::size_t{kWidth * kHeight});
        int mismatches = 0, clear = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (frame[y][x] == kInside) continue;
                // Only a differing pixel raises the count, so at most five are reported per
                // picture.
                if (p.rgb(x, y) != frame[y][x] && ++mismatches <= 5) {
                    ADD_FAILURE() << "frame pixel " << x << "," << y;
                }
                // The colour alone would not prove transparency, as another entry could hold the
                // key colour too; so index 0 is counted.
                if (frame[y][x] == kKey) clear += p.index(x, y) == 0;
            }
        }
        EXPECT_EQ(clear, 72) << "two transparent corners of 36 pixels";
    });
}

TEST_F(EveryPicture, KeepsTheMarginsOfTheFacePlain) {
    forEach([&](int set, int, const StoredPicture& p) {
        for (int y = 1; y < 59; ++y) {
            for (int x = 1; x < 47; ++x) {
                if (!inMarkBox(x, y)) {
                    ASSERT_EQ(p.rgb(x, y), kSets[set].face) << x << "," << y;
                }
                // This holds in the mark box too, where the colour is otherwise left open.
                if (p.index(x, y) == 0) ADD_FAILURE() << "transparent face pixel " << x << "," << y;
            }
        }
    });
}

// Compares colours, not entries: 0xEFEFEF in pai must be 0xAAFFAA in gai, and any other colour
// must stay the same. A failed ASSERT here ends the whole test, later kinds included.
TEST(PictureSets, DifferOnlyInTheFaceColour) {
    for (int index = 0; index < kKinds; ++index) {
        const StoredPicture pai = readPicture(0, index);
        for (int set = 1; set < 3; ++set) {
            SCOPED_TRACE(picturePath(set, index));
            const StoredPicture other = readPicture(set, index);
            ASSERT_EQ(other.pixels.size(), pai.pixels.size());
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const bool face = pai.rgb(x, y) == kSets[0].face;
                    const Rgb expected = face ? kSets[set].face : pai.rgb(x, y);
                    ASSERT_EQ(other.rgb(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureSets, WhiteDragonIsAPlainFaceInEverySet) {
    for (int set = 0; set < 3; ++set) {
        // Index 0 is the file numbered 01; its mark box must be plain as well.
        const StoredPicture p = readPicture(set, 0);
        for (int y = 1; y < 59; ++y) {
            for (int x = 1; x < 47; ++x) ASSERT_EQ(p.rgb(x, y), kSets[set].face) << x << "," << y;
        }
    }
}

} // namespace
} // namespace kolvash::ui::test
