// The plainest possible answer to "can this board be cleared?", kept apart
// from the solver on purpose: it tries every free pair of one kind at every
// turn and remembers only the boards it has already seen fail. Fit for
// endgames of a few dozen tiles.
#pragma once

#include "board.h"

#include <array>
#include <set>

namespace kolvash::testing {

class Exhaustive {
public:
    bool clearable(const Board& board) {
        bool any = false;
        for (int p = 0; p < kTiles; ++p) any = any || board.present[p];
        if (!any) return true;
        if (failed_.count(board.present) != 0) return false;
        for (int a = 0; a < kTiles; ++a) {
            if (!board.present[a] || !isFree(board, a)) continue;
            for (int b = a + 1; b < kTiles; ++b) {
                if (!board.present[b] || board.kind[b] != board.kind[a] || !isFree(board, b))
                    continue;
                Board next = board;
                next.present[a] = next.present[b] = false;
                if (clearable(next)) return true;
            }
        }
        failed_.insert(board.present);
        return false;
    }

private:
    std::set<std::array<bool, kTiles>> failed_;
};

} // namespace kolvash::testing
