/*
 * Decides from the layout tables and the tiles present whether a tile is free, and what blocks it
 * if not. FreeTiles applies that rule to the whole board once, in its constructor, and answers
 * from its tallies, so build a new one after a removal.
 */
#include "board.h"

namespace kolvash {
namespace {

bool isPresent(const Board& board, int16_t p) {
    return p != kNoTile && board.present[p];
}

} // namespace

bool isFree(const Board& board, int p) {
    for (const int16_t q : above[p])
        if (isPresent(board, q)) return false;
    // A row end is never held from the side, whatever its one neighbour does;
    // stopping here also keeps the test inside p's own row.
    if (rowEnd[p] != RowEnd::inside) return true;
    return !(board.present[p - 1] && board.present[p + 1]);
}

int coverCount(const Board& board, int p) {
    int n = 0;
    for (const int16_t q : above[p]) n += isPresent(board, q);
    return n;
}

Blockers blockersOf(const Board& board, int p) {
    Blockers blockers;
    int n = 0;
    // Packed from slot 0, because any() reads only resting[0]: position 40 carries just 80, which
    // the table holds in slot 1.
    for (const int16_t q : above[p])
        if (isPresent(board, q)) blockers.resting[n++] = q;
    blockers.sidesHeld =
        rowEnd[p] == RowEnd::inside && board.present[p - 1] && board.present[p + 1];
    return blockers;
}

FreeTiles::FreeTiles(const Board& board) {
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p] && isFree(board, p)) ++count_[board.kind[p] - 1];
}

bool FreeTiles::anyPair() const {
    for (const int8_t n : count_)
        if (n > 1) return true;
    return false;
}

int FreeTiles::pairs() const {
    int n = 0;
    // Four free tiles give 4 * 3 / 2 = 6 choices, though pairsAtOnce counts 2.
    for (const int8_t free : count_) n += free * (free - 1) / 2;
    return n;
}

int FreeTiles::pairsAtOnce() const {
    int n = 0;
    for (const int8_t free : count_) n += free / 2;
    return n;
}

} // namespace kolvash
