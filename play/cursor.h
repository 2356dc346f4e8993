// The keyboard cursor over the board: where each navigation key takes it.
//
// The cursor stands on one shown tile. Left and Right keep to the tile's row
// where they can; Up and Down go to the next row of the layer that still has
// tiles. A layer change goes to the tile of the next layer up or down that
// lies nearest on screen: the one resting on the cursor's tile, or under it.
// Everything here reads only which tiles are shown and the fixed layout, so
// the rules hold alike in play, in the demonstration and during the win
// replay. The jumps between free tiles at the end read the board in play too.
#pragma once

#include "board.h"
#include "layout.h"

#include <array>
#include <cstdint>
#include <vector>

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

// Jumps for quicker play, in the cursor's reading order: by position, the
// order of the walk from the first tile (Home) to the last (End), wrapping
// round at either end. Only free tiles of the board in play count.
enum class Order : uint8_t { next, previous };

// The free tile after (or before) `from` in reading order. From kNoTile: the
// first (or last) free tile. `from` itself when it is the only free tile;
// kNoTile when none is free.
int nextFreeTile(const Board& board, int from, Order order);

// The next free tile after `from` of the same kind as `selected`, the
// selected tile itself left out: its partners in turn. kNoTile when it has
// none, or when `selected` is kNoTile.
int nextPartner(const Board& board, int from, int selected);

// The walk among the tiles of one kind, blocked ones included, as a player
// looks them over to plan: only tiles of the board in play count.

// The tile after (or before) `from` in reading order of the kind of the tile
// at `from`; `from` itself when it is the last of its kind; kNoTile when
// `from` is not in play.
int nextOfKind(const Board& board, int from, Order order);

// The other tiles of the kind of the tile at p, in reading order after p and
// round; empty when p is not in play.
std::vector<int> othersOfKind(const Board& board, int p);

} // namespace kolvash
