// What lies on the board, and the free-tile rule.
//
// A tile may be taken when nothing lies on it and it is not held between two
// present neighbours of its row. The rule reads only the layout and what is
// present; it never looks at kinds.
#pragma once

#include "layout.h"

#include <array>
#include <cstdint>

namespace kolvash {

struct Board {
    // The kind 1..34 dealt to each position (0 only while a deal is built).
    std::array<int8_t, kTiles> kind{};
    // Whether the tile is still on the board.
    std::array<bool, kTiles> present{};
};

// Whether the tile at p, which must be present, can be taken.
bool isFree(const Board& board, int p);

// Present tiles resting on p, 0..2.
int coverCount(const Board& board, int p);

// Why the tile at p, which must be present, cannot be taken: the present
// tiles resting on it (unused slots kNoTile), and
// whether present neighbours hold it from both sides of its row. The tile is
// free exactly when neither holds.
struct Blockers {
    Slots resting{kNoTile, kNoTile, kNoTile, kNoTile};
    bool sidesHeld = false;
    bool any() const { return resting[0] != kNoTile || sidesHeld; }
};
Blockers blockersOf(const Board& board, int p);

// How many free tiles of each kind lie on the board.
class FreeTiles {
public:
    explicit FreeTiles(const Board& board);
    int ofKind(int kind) const { return count_[kind - 1]; }
    // Whether some kind has two free tiles, so that a pair can be taken.
    bool anyPair() const;
    // How many different pairs could be taken: any two free tiles of a kind.
    int pairs() const;
    // How many pairs a player can take from what is free now, one after
    // another: two of a kind's free tiles make one, four make two.
    int pairsAtOnce() const;

private:
    std::array<int8_t, kKinds> count_{};
};

} // namespace kolvash
