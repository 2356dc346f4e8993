// The keyboard cursor over the board: where each navigation key takes it.
//
// The cursor stands on one shown tile. Left and Right keep to the tile's row
// where they can; Up and Down go to the next row of the layer that still has
// tiles. A layer change goes to the tile of the next layer up or down that
// lies nearest on screen: the one resting on the cursor's tile, or under it.
// Everything here reads only which tiles are shown and the fixed layout, so
// the rules hold alike in play, in the demonstration and during the win
// replay.
#pragma once

#include "layout.h"

#include <array>
#include <cstdint>

namespace kolvash {

// true where a tile is shown on the board, by position.
using ShownTiles = std::array<bool, kTiles>;

// The cursor stands on no tile (kNoTile) before the first key and while the
// board is empty.

enum class Move : uint8_t {
    left,      // the nearest tile to the left in the layer, its own row first
    right,     // the same to the right
    up,        // the nearest row above in the layer, the nearest column there
    down,      // the same below
    layerUp,   // the nearest tile of the next layer up that has tiles
    layerDown, // the same downwards
    first,     // the shown tile of lowest position
    last,      // the shown tile of highest position
};

// Where `move` takes a cursor standing on position `from`. `from` need not be
// shown (its tile may just have been taken away): the move is measured from
// its place. Where nothing lies in that direction the cursor stays, or goes to
// the nearest shown tile when its own is gone. From kNoTile every move goes to
// the first shown tile (`last` to the last one). On an empty board: kNoTile.
int moveCursor(const ShownTiles& shown, int from, Move move);

// Where a cursor goes whose tile has been taken away: to the tile now seen in
// its place, the topmost shown tile whose cell overlaps it (of two alike, the
// nearer on the table, then as drawn); with none there, to the nearest shown
// tile on the table. `from` itself while it is shown; kNoTile on an empty
// board or when `from` is kNoTile.
int nearestTile(const ShownTiles& shown, int from);

} // namespace kolvash
