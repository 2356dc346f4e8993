// The fixed board: 136 positions in six layers, where each tile is drawn,
// which positions rest on which, and how positions form rows.
//
// Positions are numbered layer by layer from the bottom, row by row from the
// top, left to right. kNoTile marks an empty slot in every table.
#pragma once

#include <array>
#include <cstdint>

namespace kolvash {

inline constexpr int kTiles = 136;
inline constexpr int kKinds = 34; // tile faces, numbered 1..34; four tiles of each
inline constexpr int16_t kNoTile = 136;
inline constexpr int kLayerCount = 6;
inline constexpr int kRowCount = 22;

// One layer of the stack. Offsets are in half cells of the bottom grid, so
// that the half-row shifts of layers 2, 5 and 6 stay integers.
struct Layer {
    int first;      // first position
    int columns;    // columns of its grid
    int rows;       // rows of its grid
    int firstRow;   // board row (0..21) of its top row
    int halfColumn; // left edge, in half cells from the board origin
    int halfRow;    // top edge, in half cells from the board origin
};

inline constexpr std::array<Layer, kLayerCount> kLayers{{
    {0, 8, 6, 0, 0, 0},
    {48, 8, 5, 6, 0, 1},
    {88, 6, 5, 11, 2, 1},
    {118, 4, 3, 16, 4, 3},
    {130, 2, 2, 19, 6, 4},
    {134, 2, 1, 21, 6, 5},
}};

// Layer 0..5 of a position, 0 at the bottom.
constexpr int layerOf(int p) {
    int layer = 0;
    while (layer + 1 < kLayerCount && p >= kLayers[layer + 1].first) ++layer;
    return layer;
}

constexpr const Layer& layerInfo(int p) {
    return kLayers[layerOf(p)];
}
constexpr int columnOf(int p) {
    return (p - layerInfo(p).first) % layerInfo(p).columns;
}
constexpr int layerRowOf(int p) {
    return (p - layerInfo(p).first) / layerInfo(p).columns;
}
constexpr int layerEnd(int layer) {
    return kLayers[layer].first + kLayers[layer].columns * kLayers[layer].rows;
}

// Where a tile is drawn in the window: the board origin is (50, 40), a cell
// is 48 x 60, and each layer above the first is drawn 8 pixels further up and
// to the left, which gives the stack its depth. A tile picture is its 48 x 60
// face plus the 8-pixel edge at its right and bottom.
inline constexpr int kBoardLeft = 50;
inline constexpr int kBoardTop = 40;
inline constexpr int kCellWidth = 48;
inline constexpr int kCellHeight = 60;
inline constexpr int kLayerShift = 8;
inline constexpr int kTileWidth = kCellWidth + kLayerShift;
inline constexpr int kTileHeight = kCellHeight + kLayerShift;

constexpr int tileLeft(int p) {
    return kBoardLeft + kCellWidth * layerInfo(p).halfColumn / 2 + kCellWidth * columnOf(p) -
           kLayerShift * layerOf(p);
}
constexpr int tileTop(int p) {
    return kBoardTop + kCellHeight * layerInfo(p).halfRow / 2 + kCellHeight * layerRowOf(p) -
           kLayerShift * layerOf(p);
}

// Up to four positions; unused slots hold kNoTile.
using Slots = std::array<int16_t, 4>;
using SlotTable = std::array<Slots, kTiles>;

enum class RowEnd : uint8_t { inside, left, right };

namespace detail {

// Two cells overlap when their half-cell rectangles share some area.
constexpr bool cellsOverlap(int p, int q) {
    const int px = layerInfo(p).halfColumn + 2 * columnOf(p);
    const int py = layerInfo(p).halfRow + 2 * layerRowOf(p);
    const int qx = layerInfo(q).halfColumn + 2 * columnOf(q);
    const int qy = layerInfo(q).halfRow + 2 * layerRowOf(q);
    return px < qx + 2 && qx < px + 2 && py < qy + 2 && qy < py + 2;
}

constexpr SlotTable emptySlots() {
    SlotTable t{};
    for (auto& entry : t) entry.fill(kNoTile);
    return t;
}

// A tile rests on exactly those tiles of the layer beneath whose cells its
// own cell overlaps once the drawing shift is taken out.
constexpr SlotTable makeBelow() {
    SlotTable t = emptySlots();
    for (int p = kLayers[1].first; p < kTiles; ++p) {
        const int beneath = layerOf(p) - 1;
        int k = 0;
        for (int q = kLayers[beneath].first; q < layerEnd(beneath); ++q)
            if (cellsOverlap(p, q)) t[p][k++] = static_cast<int16_t>(q);
    }
    return t;
}

// Slot k of `above` mirrors slot k of `below`.
constexpr SlotTable makeAbove(const SlotTable& below) {
    SlotTable t = emptySlots();
    for (int p = 0; p < kTiles; ++p)
        for (int k = 0; k < 4; ++k)
            if (below[p][k] != kNoTile) t[below[p][k]][k] = static_cast<int16_t>(p);
    return t;
}

constexpr std::array<int8_t, kTiles> makeRowOf() {
    std::array<int8_t, kTiles> t{};
    for (int p = 0; p < kTiles; ++p)
        t[p] = static_cast<int8_t>(layerInfo(p).firstRow + layerRowOf(p));
    return t;
}

constexpr std::array<RowEnd, kTiles> makeRowEnd() {
    std::array<RowEnd, kTiles> t{};
    for (int p = 0; p < kTiles; ++p) {
        if (columnOf(p) == 0) t[p] = RowEnd::left;
        if (columnOf(p) == layerInfo(p).columns - 1) t[p] = RowEnd::right;
    }
    return t;
}

} // namespace detail

// The tiles a position rests on, and the tiles resting on it.
inline constexpr SlotTable below = detail::makeBelow();
inline constexpr SlotTable above = detail::makeAbove(below);
// The board row 0..21 of each position, and whether it ends its row.
inline constexpr std::array<int8_t, kTiles> rowOf = detail::makeRowOf();
inline constexpr std::array<RowEnd, kTiles> rowEnd = detail::makeRowEnd();

// How many tiles resting on a position hide it completely; 0 where it can
// never be hidden (layer 5 carries one half-covering tile, layer 6 nothing).
inline constexpr std::array<int, kLayerCount> kFullCover{2, 1, 1, 2, 0, 0};
constexpr int fullCover(int p) {
    return kFullCover[layerOf(p)];
}

} // namespace kolvash
