// The fixed board: 136 positions in six layers, where each tile view is drawn,
// which positions rest on which, and how positions form rows.
//
// Positions are numbered layer by layer from the bottom, row by row from the
// top, left to right. 136 means "no position" in every table.
#pragma once

#include <array>
#include <cstdint>

namespace kolvash {

inline constexpr int kTiles = 136;
inline constexpr int16_t kNone = 136;
inline constexpr int kRowCount = 22;
inline constexpr int kLayerCount = 6;

// One layer of the stack. Offsets are in half cells of the layer-1 grid, so
// that the half-row shifts of layers 2, 5 and 6 stay integers.
struct Layer {
    int first;      // first position
    int columns;    // columns of its grid
    int layerRows;  // rows of its grid
    int firstRow;   // row number (1..22) of its top row
    int halfColumn; // left edge, in half cells from the board origin
    int halfRow;    // top edge, in half cells from the board origin
};

inline constexpr std::array<Layer, kLayerCount> kLayers{{
    {0, 8, 6, 1, 0, 0},
    {48, 8, 5, 7, 0, 1},
    {88, 6, 5, 12, 2, 1},
    {118, 4, 3, 17, 4, 3},
    {130, 2, 2, 20, 6, 4},
    {134, 2, 1, 22, 6, 5},
}};

// Layer 1..6 of a position.
constexpr int layerOf(int p) {
    int layer = 1;
    while (layer < kLayerCount && p >= kLayers[layer].first) ++layer;
    return layer;
}

constexpr const Layer& layerInfo(int p) {
    return kLayers[layerOf(p) - 1];
}
constexpr int columnOf(int p) {
    return (p - layerInfo(p).first) % layerInfo(p).columns;
}
constexpr int layerRowOf(int p) {
    return (p - layerInfo(p).first) / layerInfo(p).columns;
}

// Pixel place of a tile view in the main window: the board origin is (50, 40),
// a cell is 48 x 60, and each layer above the first is drawn 8 pixels further
// up and to the left, which gives the stack its depth.
inline constexpr int kBoardLeft = 50;
inline constexpr int kBoardTop = 40;
inline constexpr int kCellWidth = 48;
inline constexpr int kCellHeight = 60;
inline constexpr int kLayerShift = 8;

constexpr int viewLeft(int p) {
    return kBoardLeft + kCellWidth * layerInfo(p).halfColumn / 2 + kCellWidth * columnOf(p) -
           kLayerShift * (layerOf(p) - 1);
}
constexpr int viewTop(int p) {
    return kBoardTop + kCellHeight * layerInfo(p).halfRow / 2 + kCellHeight * layerRowOf(p) -
           kLayerShift * (layerOf(p) - 1);
}

// Slot tables, indexed [k][p] with slots k = 1..4 (slot 0 unused) and
// positions 0..136. Column 136 of `above` takes the writes of empty `below`
// slots and is never read.
using SlotTable = std::array<std::array<int16_t, kTiles + 1>, 5>;

namespace detail {

// Two cells overlap when their half-cell rectangles share some area.
constexpr bool cellsOverlap(int p, int q) {
    const int px = layerInfo(p).halfColumn + 2 * columnOf(p);
    const int py = layerInfo(p).halfRow + 2 * layerRowOf(p);
    const int qx = layerInfo(q).halfColumn + 2 * columnOf(q);
    const int qy = layerInfo(q).halfRow + 2 * layerRowOf(q);
    return px < qx + 2 && qx < px + 2 && py < qy + 2 && qy < py + 2;
}

// A tile rests on exactly those tiles of the layer beneath whose cells its
// own cell overlaps once the drawing shift is taken out.
constexpr SlotTable makeBelow() {
    SlotTable t{};
    for (auto& slot : t) slot.fill(kNone);
    for (int p = kLayers[1].first; p < kTiles; ++p) {
        const Layer& beneath = kLayers[layerOf(p) - 2];
        int k = 1;
        for (int q = beneath.first; q < beneath.first + beneath.columns * beneath.layerRows; ++q)
            if (cellsOverlap(p, q)) t[k++][p] = static_cast<int16_t>(q);
    }
    return t;
}

constexpr SlotTable makeAbove(const SlotTable& below) {
    SlotTable t{};
    for (auto& slot : t) slot.fill(kNone);
    for (int i = kLayers[1].first; i < kTiles; ++i)
        for (int k = 1; k <= 4; ++k) t[k][below[k][i]] = static_cast<int16_t>(i);
    return t;
}

constexpr std::array<int16_t, kTiles> makeRowOf() {
    std::array<int16_t, kTiles> t{};
    for (int p = 0; p < kTiles; ++p)
        t[p] = static_cast<int16_t>(layerInfo(p).firstRow + layerRowOf(p));
    return t;
}

// 1 at the left end of a row, 2 at its right end, 0 inside.
constexpr std::array<int16_t, kTiles> makeRowEnd() {
    std::array<int16_t, kTiles> t{};
    for (int p = 0; p < kTiles; ++p) {
        if (columnOf(p) == 0) t[p] = 1;
        if (columnOf(p) == layerInfo(p).columns - 1) t[p] = 2;
    }
    return t;
}

} // namespace detail

inline constexpr SlotTable below = detail::makeBelow();
inline constexpr SlotTable above = detail::makeAbove(below);
inline constexpr std::array<int16_t, kTiles> rowOf = detail::makeRowOf();
inline constexpr std::array<int16_t, kTiles> rowEnd = detail::makeRowEnd();

// How many tiles resting on a position of a layer hide it completely; 0 where
// it can never be hidden (layer 5 carries one half-covering tile, layer 6
// nothing).
inline constexpr std::array<int, kLayerCount + 1> kFullCover{0, 2, 1, 1, 2, 0, 0};
constexpr int fullCover(int p) {
    return kFullCover[layerOf(p)];
}

} // namespace kolvash
