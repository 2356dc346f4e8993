/*
 * Each answer comes from full solver searches: one over the whole board when no present tile is
 * selected, otherwise one per free partner until a clearable board turns up.
 */
#include "guide.h"

#include "cursor.h"

#include <algorithm>

namespace kolvash {

namespace {

Guide firstPair(const Board& board) {
    const Solution solution = solve(board);
    // A clearable verdict with an empty order has no front to read, so it is returned without a
    // tile.
    if (solution.verdict != Verdict::clearable || solution.order.empty())
        return {solution.verdict, kNoTile};
    const Step& pair = solution.order.front();
    return {Verdict::clearable, std::min<int>(pair.first, pair.second)};
}

// Undecided as soon as one partner's search could not decide and none was
// found clearable.
Guide partnerOf(const Board& board, int selected) {
    Guide guide{Verdict::unclearable, kNoTile};
    for (const int q : othersOfKind(board, selected)) {
        if (!isFree(board, q)) continue;
        Board after = board;
        after.present[selected] = after.present[q] = false;
        const Verdict verdict = solve(after).verdict;
        if (verdict == Verdict::clearable) return {verdict, q};
        if (verdict == Verdict::undecided) guide.verdict = verdict;
    }
    return guide;
}

} // namespace

Guide clearingGuide(const Board& board, int selected) {
    // The range test must come first, since it guards the index into present.
    if (selected >= 0 && selected < kTiles && board.present[selected])
        return partnerOf(board, selected);
    return firstPair(board);
}

} // namespace kolvash
