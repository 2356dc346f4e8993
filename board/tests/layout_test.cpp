/*
 * Checks the layout tables against hand-worked numbers and against each other. Links between
 * layers, rows and pixel places come from separate tables and functions, so the support test
 * derives overlap from pixels alone and compares it with what `below` says. Positions run layer by
 * layer, with 0 to 47 at the bottom.
 */
#include "layout.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

int tilesResting(int p) {
    int n = 0;
    for (const int16_t q : above[p]) n += q != kNoTile;
    return n;
}

TEST(Layout, OuterRowsOfLayerOneCarryOneTileInnerRowsTwo) {
    for (int p = 0; p < 48; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(tilesResting(p), (p < 8 || p >= 40) ? 1 : 2);
    }
}

TEST(Layout, ExamplePlacesOfEachLayer) {
    struct Case {
        int p, left, top;
    };
    const Case cases[] = {{0, 50, 40},     {47, 386, 340},  {48, 42, 62},    {88, 82, 54},
                          {118, 122, 106}, {130, 162, 128}, {134, 154, 150}, {135, 202, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(tileLeft(c.p), c.left);
        EXPECT_EQ(tileTop(c.p), c.top);
    }
}

TEST(Layout, RowBoundariesBetweenConsecutivePositions) {
    for (int p : {7, 15, 47, 87, 117, 129, 131, 133}) {
        SCOPED_TRACE(p);
        EXPECT_NE(rowOf[p], rowOf[p + 1]);
        EXPECT_EQ(rowEnd[p], RowEnd::right);
        EXPECT_EQ(rowEnd[p + 1], RowEnd::left);
    }
    // The six top positions form three rows of two, so each of them is an end of its row.
    for (int p = 130; p < kTiles; ++p) EXPECT_NE(rowEnd[p], RowEnd::inside) << p;
}

// Shifted back by 8 pixels a layer, a tile's cell overlaps exactly the cells
// of the tiles it rests on.
TEST(Layout, PixelCellsOverlapExactlyTheSupports) {
    // The comparisons are strict, so cells that only share an edge do not overlap. Position 48 at
    // 42, 62 moves to 50, 70: the column of tile 0, whose top is 40, and 30 pixels lower.
    auto overlaps = [](int p, int q) {
        const int shift = kLayerShift * (layerOf(p) - layerOf(q));
        const int px = tileLeft(p) + shift, py = tileTop(p) + shift;
        const int qx = tileLeft(q), qy = tileTop(q);
        return px < qx + kCellWidth && qx < px + kCellWidth && py < qy + kCellHeight &&
               qy < py + kCellHeight;
    };
    for (int p = 48; p < kTiles; ++p) {
        const int beneath = layerOf(p) - 1;
        for (int q = kLayers[beneath].first; q < layerEnd(beneath); ++q) {
            const bool support = below[p][0] == q || below[p][1] == q;
            EXPECT_EQ(overlaps(p, q), support) << p << " on " << q;
        }
    }
}

TEST(Layout, LayerOneSpansItsPixels) {
    EXPECT_EQ(tileLeft(0), 50);
    EXPECT_EQ(tileLeft(7) + kTileWidth - 1, 441);
    EXPECT_EQ(tileTop(40) + kTileHeight - 1, 407);
}

} // namespace
} // namespace kolvash
