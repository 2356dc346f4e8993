// The guide to a pair that keeps the deal clearable, for a player who cannot
// see the board at a glance: it asks the solver, which knows every tile.
#pragma once

#include "board.h"
#include "solver.h"

namespace kolvash {

struct Guide {
    // Whether the board (with the selected tile's pair taken, when a tile is
    // selected) can still be cleared.
    Verdict verdict = Verdict::undecided;
    // Where the cursor goes: a tile of a pair whose taking keeps the board
    // clearable; kNoTile when there is none or the search could not decide.
    int tile = kNoTile;
};

// With nothing selected (kNoTile): the tile of lower position of the first
// pair of an order that clears the board. With a tile selected: its first
// free partner in reading order after it with which the board can still be
// cleared once the pair is taken.
Guide clearingGuide(const Board& board, int selected);

} // namespace kolvash
