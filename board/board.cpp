#include "board.h"

namespace kolvash {

void chk(const Board& board, int p, int16_t& isFree) {
    for (int k = 1; k <= 4; ++k)
        if (board.present[above[k][p]] == 1) isFree = 0;
    // A row end is never held from the side, whatever its one neighbour does;
    // stopping here also keeps the test inside p's own row.
    if (rowEnd[p] != 0) return;
    if (board.present[p - 1] == 1 && board.present[p + 1] == 1) isFree = 0;
}

void countFree(const Board& board, FreeCount& freeCount) {
    freeCount.fill(0);
    for (int p = 0; p < kTiles; ++p) {
        if (board.present[p] != 1) continue;
        int16_t isFree = 1;
        chk(board, p, isFree);
        if (isFree == 1) ++freeCount[board.tileKind[p]];
    }
}

int anyFreePair(const FreeCount& freeCount) {
    for (int k = 1; k <= kKinds; ++k)
        if (freeCount[k] > 1) return 1;
    return 0;
}

int coverCount(const Board& board, int p) {
    return board.present[above[1][p]] + board.present[above[2][p]] + board.present[above[3][p]] +
           board.present[above[4][p]];
}

} // namespace kolvash
