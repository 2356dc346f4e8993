// Undo, back to start and the hint marks.
#include "game.h"

namespace kolvash {

bool Game::commandAvailable(MenuItem item) const {
    return menuEnabled(item) && menuEnabled(dropDownOf(item));
}

void Game::undo() {
    if (!commandAvailable(MenuItem::undo)) return;
    takeBackOne();
}

void Game::takeBackOne() {
    if (!hintsShown_) setAllFaces(Face::plain);
    const Step last = removed_[--removedPairs_];
    for (const int q : {last.first, last.second}) {
        views_[q].visible = true;
        board_.present[q] = true;
    }
    if (hintsShown_) markTakeableTiles();
    selected_.reset();
    dropPendingNotice();
    ++redoable_;
    ++usage_.undos;
    judgeUndo(last);
    setUndoMenu();
}

Notice Game::redo() {
    if (!commandAvailable(MenuItem::redo)) return Notice::none;
    if (!hintsShown_) setAllFaces(Face::plain);
    selected_.reset();
    --redoable_;
    return removePair(removed_[removedPairs_]);
}

std::vector<Step> Game::redoablePairs() const {
    return {removed_.begin() + removedPairs_, removed_.begin() + removedPairs_ + redoable_};
}

void Game::forgetRedo() {
    redoable_ = 0;
}

// Undo and redo follow the removals; the demonstration's removals are never
// taken back, and back to start stays open in it from its start.
void Game::setUndoMenu() {
    setMenu(MenuItem::undo, removedPairs_ > 0 && !demonstrating_);
    setMenu(MenuItem::redo, redoable_ > 0 && !demonstrating_);
    setMenu(MenuItem::backToStart, removedPairs_ > 0 || demonstrating_);
    setMenu(MenuItem::backToClearable, lossShown() && !demonstrating_);
}

void Game::backToStart() {
    if (!commandAvailable(MenuItem::backToStart)) return;
    demonstrating_ = false;
    clearMarks();
    restoreFullBoard();
    setMenu(MenuItem::hints, true);
}

// Every tile back on the board, in play or for the demonstration.
void Game::restoreFullBoard() {
    const bool marking = hintsShown_ && !demonstrating_;
    for (int p = 0; p < kTiles; ++p) {
        if (!marking) setFace(p, Face::plain);
        views_[p].visible = true;
        board_.present[p] = true;
    }
    if (marking) markTakeableTiles();
    removedPairs_ = 0;
    forgetRedo();
    knowFullBoard();
    selected_.reset();
    dropPendingNotice();
    setMenu(MenuItem::undo, false);
    setMenu(MenuItem::redo, false);
    setMenu(MenuItem::backToStart, false);
    setMenu(MenuItem::backToClearable, false);
}

void Game::toggleHints() {
    if (!commandAvailable(MenuItem::hints)) return;
    hintsShown_ = !hintsShown_;
    usage_.hints = usage_.hints || hintsShown_;
    if (hintsShown_) {
        markTakeableTiles();
        return;
    }
    clearMarks();
    setAllFaces(Face::plain);
    selected_.reset();
}

// A tile can be taken when it is free and another free tile of its kind lies
// on the board. Redrawing every face drops the selection's highlight, so the
// selection goes with it.
void Game::markTakeableTiles() {
    clearMarks();
    const FreeTiles free(board_);
    for (int p = 0; p < kTiles; ++p)
        marked_[p] = board_.present[p] && isFree(board_, p) && free.ofKind(board_.kind[p]) > 1;
    for (int p = 0; p < kTiles; ++p) setFace(p, marked_[p] ? Face::hinted : Face::plain);
    selected_.reset();
}

void Game::clearMarks() {
    marked_.fill(false);
}

} // namespace kolvash
