// What lies on the board, and the free-tile rule.
//
// A tile may be taken when nothing lies on it and it is not wedged between two
// present neighbours of its row. The rule reads only the layout tables and
// `present`; it never looks at kinds.
#pragma once

#include "layout.h"

#include <array>
#include <cstdint>

namespace kolvash {

inline constexpr int kKinds = 34;

struct Board {
    // Kind 1..34 dealt to each position; 0 marks an empty position while a
    // deal is built. The builder sets tileKind[136] to 1 so that an empty
    // `below` slot reads as a filled support.
    std::array<int16_t, kTiles + 1> tileKind{};
    // 1 while the tile is on the board. present[136] is never set, so an empty
    // `above` slot never covers.
    std::array<int16_t, kTiles + 1> present{};
};

// Free tiles per kind; entry 0 is unused.
using FreeCount = std::array<int16_t, kKinds + 1>;

// The caller sets isFree to 1 first; chk clears it when p is blocked and
// leaves it alone when p is free. p must hold a present tile.
void chk(const Board& board, int p, int16_t& isFree);

// chk with its protocol wrapped up, for callers that need only the answer.
inline bool tileIsFree(const Board& board, int p) {
    int16_t isFree = 1;
    chk(board, p, isFree);
    return isFree == 1;
}

void countFree(const Board& board, FreeCount& freeCount);

// After countFree: 1 when some kind has two or more free tiles, else 0.
int anyFreePair(const FreeCount& freeCount);

// Present tiles resting on p, 0..2.
int coverCount(const Board& board, int p);

} // namespace kolvash
