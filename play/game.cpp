#include "game.h"

namespace kolvash {

Game::Game() {
    menuEnabled_.fill(true);
}

// ---------------------------------------------------------------------------
// Start-up and dealing

void Game::formLoad() {
    random_.seedFromClock();
    drawGameNo();
    mazetetumu();
}

void Game::drawGameNo() {
    gameNo_ = static_cast<int16_t>(kolvash::drawGameNo(random_));
}

void Game::sinki() {
    hintOn_ = 0;
    setHintCaption(kShowHints);
    random_.seedFromClock();
    drawGameNo();
    solutionMode_ = 0;
    marked_.fill(0);
    mazetetumu();
    setMenu(mnuHint, true);
}

void Game::mnuNewClick() {
    if (commandAvailable(mnuNew)) sinki();
}

void Game::gselClick(std::optional<std::string_view> okText) {
    if (!commandAvailable(gsel)) return;
    gameChosen_ = 0;
    if (okText) { // the dialog's OK
        gameNo_ = static_cast<int16_t>(readGameNumber(*okText, gameNo_));
        gameChosen_ = 1;
    }
    // Cancelled or closed: the game in progress goes on untouched.
    if (gameChosen_ != 1) return;
    solutionMode_ = 0;
    marked_.fill(0);
    hintOn_ = 0;
    setHintCaption(kShowHints);
    mazetetumu();
    setMenu(mnuHint, true);
}

void Game::mazetetumu() {
    caption_ = captionFor(gameNo_);
    // The views stay hidden while the deal is built, so a half-built board
    // is never shown.
    for (auto& view : views_) view.visible = false;
    dealGame(gameNo_, random_, board_, build_);
    background_ = kPlayGreen;
    for (int p = 0; p < kTiles; ++p) showPicture(p, PictureSet::pai);
    finishDeal();
    for (auto& view : views_) view.visible = true;
}

void Game::finishDeal() {
    remaining_ = kTiles;
    awaitFirst_ = 1;
    setMenu(mnuRet1, false);
    setMenu(mnuRet, false);
}

void Game::showPicture(int p, PictureSet set) {
    views_[p].set = set;
    views_[p].kind = board_.tileKind[p];
}

// ---------------------------------------------------------------------------
// Picks

Request Game::erabi(int p) {
    isFree_ = 1;
    chk(board_, p, isFree_);
    if (isFree_ == 0) {
        peek(p);
        return Request::none;
    }
    if (awaitFirst_ == 1) {
        showPicture(p, PictureSet::yai);
        selKind_ = board_.tileKind[p];
        selPos_ = static_cast<int16_t>(p);
        awaitFirst_ = 0;
        return Request::none;
    }
    if (p == selPos_) {
        showPicture(p, marked_[p] == 1 ? PictureSet::gai : PictureSet::pai);
        awaitFirst_ = 1;
        return Request::none;
    }
    if (board_.tileKind[p] != selKind_) return Request::none;
    return removePair(p);
}

// The overlay shows the whole face of a partly covered tile; it never reveals
// a tile that the tiles on it hide completely, and a tile with nothing on it
// is in full view already.
void Game::peek(int p) {
    const int n = coverCount(board_, p);
    if (n == 0 || n == fullCover(p)) return;
    hyoji_.set = views_[p].set;
    hyoji_.kind = views_[p].kind;
    hyoji_.left = viewLeft(p);
    hyoji_.top = viewTop(p);
    hyoji_.visible = true;
}

Request Game::removePair(int p) {
    views_[selPos_].visible = false;
    board_.present[selPos_] = 0;
    views_[p].visible = false;
    board_.present[p] = 0;
    history_[remaining_] = selPos_;
    history_[remaining_ - 1] = static_cast<int16_t>(p);
    remaining_ = static_cast<int16_t>(remaining_ - 2);
    awaitFirst_ = 1;
    if (hintOn_ == 1 && solutionMode_ == 0) green();
    if (solutionMode_ == 0) setMenu(mnuRet1, true);
    setMenu(mnuRet, true);
    countFree(board_, freeCount_);
    const bool freePairLeft = anyFreePair(freeCount_) == 1;
    if (remaining_ > 0 && !freePairLeft) return Request::stalemate;
    return finishRemoval();
}

Request Game::finishRemoval() {
    if (remaining_ != 0 && solutionMode_ == 1) nextPair();
    if (remaining_ == 0 && solutionMode_ == 0) startReplay();
    return Request::none;
}

bool Game::pressable(int p) const {
    return p >= 0 && p < kTiles && views_[p].visible && views_[p].enabled;
}

// The second pick of a press waits when the first one raised a notice.
Request Game::pickTwice(int first, Tail tail) {
    const Request request = erabi(first);
    if (request != Request::none) {
        tail_ = tail;
        return request;
    }
    return runTail(tail);
}

Request Game::runTail(Tail tail) {
    const bool demoGoesOn =
        solutionMode_ == 1 &&
        (tail == Tail::nextB || (tail == Tail::nextBWithTiles && remaining_ != 0));
    return demoGoesOn ? erabi(nextB_) : Request::none;
}

Request Game::image1MouseDown(int p) {
    if (!pressable(p)) return Request::none;
    // In the demonstration the pressed position plays no part.
    if (solutionMode_ == 1) p = nextA_;
    return pickTwice(p, Tail::nextB);
}

Request Game::image1DblClick(int p) {
    if (!pressable(p) || solutionMode_ == 0) return Request::none;
    return pickTwice(nextA_, Tail::nextB);
}

void Game::image1MouseUp() {
    hyoji_.visible = false;
}

Request Game::formMouseDown() {
    if (remaining_ == 0 || solutionMode_ == 0) return Request::none;
    return pickTwice(nextA_, Tail::nextBWithTiles);
}

Request Game::formDblClick() {
    return formMouseDown();
}

Request Game::stalemateClosed() {
    finishRemoval();
    const Tail tail = tail_;
    tail_ = Tail::none;
    return runTail(tail);
}

// ---------------------------------------------------------------------------
// Undo and back to start

void Game::mnuRet1Click() {
    if (!commandAvailable(mnuRet1)) return;
    if (hintOn_ == 0)
        for (int p = 0; p < kTiles; ++p) showPicture(p, PictureSet::pai);
    for (const int q : {history_[remaining_ + 2], history_[remaining_ + 1]}) {
        views_[q].visible = true;
        board_.present[q] = 1;
    }
    if (hintOn_ == 1) green();
    remaining_ = static_cast<int16_t>(remaining_ + 2);
    awaitFirst_ = 1;
    if (remaining_ == kTiles) {
        setMenu(mnuRet1, false);
        setMenu(mnuRet, false);
    }
}

void Game::mnuRetClick() {
    if (!commandAvailable(mnuRet)) return;
    background_ = kPlayGreen;
    solutionMode_ = 0;
    marked_.fill(0);
    modoru();
    setMenu(mnuHint, true);
}

void Game::modoru() {
    for (int i = 0; i < kTiles; ++i) {
        if (hintOn_ == 0 || solutionMode_ == 1) showPicture(i, PictureSet::pai);
        views_[i].visible = true;
        board_.present[i] = 1;
    }
    if (hintOn_ == 1 && solutionMode_ == 0) green();
    remaining_ = kTiles;
    awaitFirst_ = 1;
    setMenu(mnuRet1, false);
    setMenu(mnuRet, false);
}

// ---------------------------------------------------------------------------
// Hints

void Game::green() {
    freeCount_.fill(0);
    marked_.fill(0);
    countFree(board_, freeCount_);
    for (int p = 0; p < kTiles; ++p) {
        if (board_.present[p] != 1) continue;
        isFree_ = 1;
        chk(board_, p, isFree_);
        if (isFree_ == 1 && freeCount_[board_.tileKind[p]] > 1) marked_[p] = 1;
    }
    // Redrawing every view drops the selection's highlight, so the selection
    // goes with it.
    for (int p = 0; p < kTiles; ++p)
        showPicture(p, marked_[p] == 1 ? PictureSet::gai : PictureSet::pai);
    awaitFirst_ = 1;
}

void Game::mnuHintClick() {
    if (!commandAvailable(mnuHint)) return;
    if (hintOn_ == 0) {
        setHintCaption(kHideHints);
        hintOn_ = 1;
        green();
        return;
    }
    setHintCaption(kShowHints);
    hintOn_ = 0;
    marked_.fill(0);
    for (int p = 0; p < kTiles; ++p) showPicture(p, PictureSet::pai);
    awaitFirst_ = 1;
}

// ---------------------------------------------------------------------------
// The example-solution demonstration: the recorded clearing order, the last
// placed pair first.

void Game::mnuKaiClick() {
    if (!commandAvailable(mnuKai)) return;
    solutionMode_ = 1;
    marked_.fill(0);
    background_ = kDemoGrey;
    modoru();
    highlightStep(kPairs - 1);
    setMenu(mnuHint, false);
    setMenu(mnuRet, true);
}

void Game::nextPair() {
    highlightStep(remaining_ / 2 - 1);
}

void Game::highlightStep(int j) {
    const auto kind = static_cast<int16_t>(kindOfPair(build_.pairOrder[j]));
    nextA_ = build_.solution[1][j];
    nextB_ = build_.solution[2][j];
    for (const int q : {nextA_, nextB_}) {
        views_[q].set = PictureSet::yai;
        views_[q].kind = kind;
    }
}

// ---------------------------------------------------------------------------
// The win replay: the player's removals shown again, newest first.

void Game::startReplay() {
    for (int p = 0; p < kTiles; ++p) {
        views_[p].enabled = false;
        showPicture(p, PictureSet::yai);
    }
    setMenu(mnuGame, false);
    timer1_ = true;
}

Request Game::timer1Timer() {
    if (!timer1_) return Request::none;
    views_[history_[remaining_ + 2]].visible = true;
    views_[history_[remaining_ + 1]].visible = true;
    remaining_ = static_cast<int16_t>(remaining_ + 2);
    if (remaining_ != kTiles) return Request::none;
    timer1_ = false;
    return Request::congratulations;
}

void Game::congratulationsClosed() {
    for (auto& view : views_) view.enabled = true;
    setMenu(mnuGame, true);
    sinki();
}

bool Game::commandAvailable(MenuItem item) const {
    const bool inGameMenu = item != mnuGame && item != mnuVer;
    return menuEnabled_[item] && (!inGameMenu || menuEnabled_[mnuGame]);
}

} // namespace kolvash
