// Dealing, picking tiles and taking pairs away.
#include "game.h"

#include "number_entry.h"

namespace kolvash {

Game::Game() {
    menuEnabled_.fill(true);
}

// ---------------------------------------------------------------------------
// Dealing

void Game::start() {
    random_.seedFromClock();
    dealNumber(drawGameNumber(random_));
}

void Game::newRandomGame() {
    if (!commandAvailable(MenuItem::newGame)) return;
    random_.seedFromClock();
    startOver(drawGameNumber(random_));
}

void Game::chooseGame(std::optional<std::string_view> typed) {
    if (!commandAvailable(MenuItem::chooseGame) || !typed) return;
    startOver(readGameNumber(*typed, gameNumber_));
}

// A new deal always starts in normal play with hints off.
void Game::startOver(int gameNumber) {
    hintsShown_ = false;
    demonstrating_ = false;
    clearMarks();
    dealNumber(gameNumber);
    setMenu(MenuItem::hints, true);
}

void Game::dealNumber(int gameNumber) {
    gameNumber_ = gameNumber;
    ++deals_;
    deal_ = dealGame(gameNumber);
    board_.kind = deal_.kinds;
    board_.present.fill(true);
    setAllFaces(Face::plain);
    for (TileView& view : views_) view.visible = true;
    removedPairs_ = 0;
    forgetRedo();
    knowFullBoard();
    usage_ = {};
    selected_.reset();
    dropPendingNotice();
    setUndoMenu();
}

void Game::setFace(int p, Face face) {
    views_[p].face = face;
}

void Game::setAllFaces(Face face) {
    for (TileView& view : views_) view.face = face;
}

// ---------------------------------------------------------------------------
// Picks

Notice Game::pick(int p) {
    if (!board_.present[p]) return Notice::none;
    if (!isFree(board_, p)) {
        peekAt(p);
        return Notice::none;
    }
    if (!selected_) {
        select(p);
        return Notice::none;
    }
    if (p == *selected_) {
        setFace(p, marked_[p] ? Face::hinted : Face::plain);
        selected_.reset();
        return Notice::none;
    }
    if (board_.kind[p] != board_.kind[*selected_]) return Notice::none;
    forgetRedo();
    usage_.played = usage_.played || !demonstrating_;
    return removePair({static_cast<int16_t>(*selected_), static_cast<int16_t>(p)});
}

void Game::select(int p) {
    setFace(p, Face::highlighted);
    selected_ = p;
}

// The peek shows the whole face of a partly covered tile; it never reveals a
// tile that the tiles on it hide completely, and a tile with nothing on it is
// in full view already.
void Game::peekAt(int p) {
    const int covers = coverCount(board_, p);
    if (covers == 0 || covers == fullCover(p)) return;
    peek_ = Peek{p, board_.kind[p], views_[p].face};
}

Notice Game::removePair(Step pair) {
    for (const int q : {pair.first, pair.second}) {
        views_[q].visible = false;
        board_.present[q] = false;
    }
    removed_[removedPairs_++] = pair;
    judgeRemoval();
    selected_.reset();
    if (hintsShown_ && !demonstrating_) markTakeableTiles();
    setUndoMenu();
    if (remaining() > 0 && !FreeTiles(board_).anyPair()) {
        stalematePending_ = true;
        return Notice::stalemate;
    }
    return finishRemoval();
}

// After a removal (and its stalemate notice, if any): the demonstration
// highlights its next pair, and a board cleared in play is replayed.
Notice Game::finishRemoval() {
    if (remaining() != 0 && demonstrating_) highlightStep(remaining() / 2 - 1);
    if (remaining() == 0 && !demonstrating_) startReplay();
    return Notice::none;
}

Notice Game::stalemateClosed() {
    if (!stalematePending_) return Notice::none;
    const SecondPick second = pendingSecondPick_;
    dropPendingNotice();
    finishRemoval();
    return runSecondPick(second);
}

// A pending notice belongs to the last removal: once tiles go back on the
// board, the rest of that move has nothing left to finish.
void Game::dropPendingNotice() {
    stalematePending_ = false;
    pendingSecondPick_ = SecondPick::none;
}

// ---------------------------------------------------------------------------
// The mouse. Hidden and disabled views take no presses.

bool Game::pressable(int p) const {
    return p >= 0 && p < kTiles && views_[p].visible && views_[p].enabled;
}

Notice Game::pressTile(int p) {
    if (!pressable(p)) return Notice::none;
    // In the demonstration the pressed tile plays no part.
    if (demonstrating_) return pickDemonstrationPair(SecondPick::always);
    return pick(p);
}

// In play a double click is no pick: its first press already was one.
Notice Game::doubleClickTile(int p) {
    if (!pressable(p) || !demonstrating_) return Notice::none;
    return pickDemonstrationPair(SecondPick::always);
}

void Game::release() {
    peek_.reset();
}

Notice Game::pressBackground() {
    if (remaining() == 0 || !demonstrating_) return Notice::none;
    return pickDemonstrationPair(SecondPick::whileTilesLeft);
}

Notice Game::doubleClickBackground() {
    return pressBackground();
}

} // namespace kolvash
