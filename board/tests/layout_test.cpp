#include "layout.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

int filledAboveSlots(int p) {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += above[k][p] != kNone;
    return n;
}

TEST(Layout, OuterRowsOfLayerOneCarryOneTileInnerRowsTwo) {
    for (int p = 0; p < 48; ++p) {
        const int expected = (p < 8 || p >= 40) ? 1 : 2;
        EXPECT_EQ(filledAboveSlots(p), expected) << "position " << p;
    }
}

TEST(Layout, ExamplePlacesOfEachLayer) {
    struct Case {
        int p, left, top;
    };
    const Case cases[] = {{0, 50, 40},     {47, 386, 340},  {48, 42, 62},    {88, 82, 54},
                          {118, 122, 106}, {130, 162, 128}, {134, 154, 150}, {135, 202, 150}};
    for (const auto& c : cases) {
        EXPECT_EQ(viewLeft(c.p), c.left) << "position " << c.p;
        EXPECT_EQ(viewTop(c.p), c.top) << "position " << c.p;
    }
}

TEST(Layout, RowBoundariesBetweenConsecutivePositions) {
    const int boundaries[] = {7, 15, 47, 87, 117, 129, 131, 133};
    for (int p : boundaries) {
        EXPECT_NE(rowOf[p], rowOf[p + 1]) << p;
        EXPECT_EQ(rowEnd[p], 2) << p;
        EXPECT_EQ(rowEnd[p + 1], 1) << p + 1;
    }
    for (int p = 130; p < kTiles; ++p) EXPECT_NE(rowEnd[p], 0) << "layers 5 and 6 are all ends";
}

// Shifted back by 8 pixels a layer, a tile's cell overlaps exactly the cells
// of the tiles it rests on.
TEST(Layout, PixelCellsOverlapExactlyTheSupports) {
    auto overlaps = [](int p, int q) {
        const int shift = kLayerShift * (layerOf(p) - layerOf(q));
        const int px = viewLeft(p) + shift, py = viewTop(p) + shift;
        const int qx = viewLeft(q), qy = viewTop(q);
        return px < qx + kCellWidth && qx < px + kCellWidth && py < qy + kCellHeight &&
               qy < py + kCellHeight;
    };
    for (int p = 48; p < kTiles; ++p) {
        const Layer& beneath = kLayers[layerOf(p) - 2];
        for (int q = beneath.first; q < beneath.first + beneath.columns * beneath.layerRows; ++q) {
            const bool support = below[1][p] == q || below[2][p] == q;
            EXPECT_EQ(overlaps(p, q), support) << p << " on " << q;
        }
    }
}

TEST(Layout, LayerOneSpansItsPixels) {
    EXPECT_EQ(viewLeft(0), 50);
    EXPECT_EQ(viewLeft(7) + 56 - 1, 441);
    EXPECT_EQ(viewTop(40) + 68 - 1, 407);
}

} // namespace
} // namespace kolvash
