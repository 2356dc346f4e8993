// The demonstration of the recorded clearing order, and the replay of a won
// game.
#include "game.h"

namespace kolvash {

// ---------------------------------------------------------------------------
// The demonstration: from the full board, the pair placed last comes off
// first. Each press takes the highlighted pair away, by the same two picks a
// player would make.

void Game::startDemonstration() {
    if (!commandAvailable(MenuItem::demonstration)) return;
    demonstrating_ = true;
    usage_.demonstration = true;
    clearMarks();
    restoreFullBoard();
    highlightStep(kPairs - 1);
    setMenu(MenuItem::hints, false);
    setMenu(MenuItem::backToStart, true);
}

void Game::highlightStep(int step) {
    demonstrationPair_ = deal_.steps[step];
    setFace(demonstrationPair_.first, Face::highlighted);
    setFace(demonstrationPair_.second, Face::highlighted);
}

// The second pick waits when the first one raised a notice.
Notice Game::pickDemonstrationPair(SecondPick second) {
    const Notice notice = pick(demonstrationPair_.first);
    if (notice != Notice::none) {
        pendingSecondPick_ = second;
        return notice;
    }
    return runSecondPick(second);
}

Notice Game::runSecondPick(SecondPick second) {
    const bool goesOn =
        demonstrating_ && (second == SecondPick::always ||
                           (second == SecondPick::whileTilesLeft && remaining() != 0));
    return goesOn ? pick(demonstrationPair_.second) : Notice::none;
}

// ---------------------------------------------------------------------------
// The win replay: the player's removals shown again, newest first, on
// disabled views, with the Game drop-down and the added commands' one disabled.

void Game::startReplay() {
    for (int p = 0; p < kTiles; ++p) {
        views_[p].enabled = false;
        setFace(p, Face::highlighted);
    }
    setMenu(MenuItem::gameMenu, false);
    setMenu(MenuItem::moreMenu, false);
    replaying_ = true;
    replayedPairs_ = 0;
}

Notice Game::replayTick() {
    if (!replaying_) return Notice::none;
    const Step pair = removed_[removedPairs_ - 1 - replayedPairs_];
    views_[pair.first].visible = true;
    views_[pair.second].visible = true;
    if (++replayedPairs_ < removedPairs_) return Notice::none;
    replaying_ = false;
    return Notice::congratulations;
}

void Game::congratulationsAccepted() {
    for (TileView& view : views_) view.enabled = true;
    setMenu(MenuItem::gameMenu, true);
    setMenu(MenuItem::moreMenu, true);
    newRandomGame();
}

} // namespace kolvash
