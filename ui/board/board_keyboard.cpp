#include "board_keyboard.h"

#include "board_facts.h"
#include "layout.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QWidget>
#include <optional>

namespace kolvash::ui {

namespace {

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& event) {
    // Arrow keys and Enter on the number pad carry the keypad flag.
    return event.modifiers() & ~Qt::KeypadModifier;
}

std::optional<Move> moveFor(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    if (modifiers == Qt::ShiftModifier) {
        if (event.key() == Qt::Key_Up) return Move::layerUp;
        if (event.key() == Qt::Key_Down) return Move::layerDown;
        return std::nullopt;
    }
    if (modifiers != Qt::NoModifier) return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left:
        return Move::left;
    case Qt::Key_Right:
        return Move::right;
    case Qt::Key_Up:
        return Move::up;
    case Qt::Key_Down:
        return Move::down;
    case Qt::Key_PageUp:
        return Move::layerUp;
    case Qt::Key_PageDown:
        return Move::layerDown;
    case Qt::Key_Home:
        return Move::first;
    case Qt::Key_End:
        return Move::last;
    default:
        return std::nullopt;
    }
}

std::optional<BoardKeyboard::Jump> jumpFor(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    if (event.key() == Qt::Key_F && modifiers == Qt::NoModifier)
        return BoardKeyboard::Jump::nextFree;
    if (event.key() == Qt::Key_F && modifiers == Qt::ShiftModifier)
        return BoardKeyboard::Jump::previousFree;
    if (event.key() == Qt::Key_P && modifiers == Qt::NoModifier)
        return BoardKeyboard::Jump::partner;
    if (event.key() == Qt::Key_N && modifiers == Qt::NoModifier)
        return BoardKeyboard::Jump::nextOfKind;
    if (event.key() == Qt::Key_N && modifiers == Qt::ShiftModifier)
        return BoardKeyboard::Jump::previousOfKind;
    if (event.key() == Qt::Key_C && modifiers == Qt::NoModifier)
        return BoardKeyboard::Jump::clearing;
    return std::nullopt;
}

bool isPressKey(const QKeyEvent& event) {
    const int key = event.key();
    return modifiersOf(event) == Qt::NoModifier &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// What a jump that found nowhere says.
Refusal refusalFor(BoardKeyboard::Jump jump, int selected, int cursor, const Board& board) {
    using Jump = BoardKeyboard::Jump;
    if (jump == Jump::partner)
        return selected == kNoTile ? Refusal::noSelection : Refusal::noPartner;
    if (jump == Jump::nextFree || jump == Jump::previousFree) return Refusal::noFreeTile;
    return cursor != kNoTile && board.present[cursor] ? Refusal::noOtherOfKind : Refusal::noTile;
}

} // namespace

BoardKeyboard::BoardKeyboard(const Game& game, QWidget* board)
    : QObject(board), game_(game), board_(board) {
    QAccessible::installActivationObserver(this);
}

BoardKeyboard::~BoardKeyboard() {
    QAccessible::removeActivationObserver(this);
}

// Without assistive technology the board looks and acts as a mouse player's.
void BoardKeyboard::accessibilityActiveChanged(bool active) {
    if (active) return;
    focusLost();
    mousePressed();
}

bool BoardKeyboard::keyPressed(const QKeyEvent& event) {
    if (!QAccessible::isActive()) return false;
    if (const std::optional<Move> move = moveFor(event)) {
        frameShown_ = true;
        arrival_ = Arrival::plain;
        keyMovedTo(moveCursor(shownTiles(game_), cursor_, *move));
        board_->update();
        return true;
    }
    if (const std::optional<Jump> jump = jumpFor(event)) {
        jumpTo(*jump);
        return true;
    }
    if (!isPressKey(event)) return false;
    // A held key repeats; the press counts once, as a held mouse button does.
    if (!event.isAutoRepeat()) press();
    return true;
}

// Where a jump goes; kNoTile when it finds nowhere. A kind's walk that
// comes back to the cursor's own tile finds nowhere too.
int BoardKeyboard::jumpTarget(Jump jump, int selected) const {
    const Board& board = game_.board();
    switch (jump) {
    case Jump::nextFree:
    case Jump::previousFree:
        return nextFreeTile(board, cursor_, jump == Jump::nextFree ? Order::next : Order::previous);
    case Jump::partner:
        return nextPartner(board, cursor_, selected);
    case Jump::clearing:
        break;
    case Jump::nextOfKind:
    case Jump::previousOfKind: {
        const int to =
            nextOfKind(board, cursor_, jump == Jump::nextOfKind ? Order::next : Order::previous);
        return to == cursor_ ? kNoTile : to;
    }
    }
    return kNoTile;
}

// With nowhere to go a jump leaves the cursor where it stands, and says why.
void BoardKeyboard::jumpTo(Jump jump) {
    if (jump == Jump::clearing) return guideTo();
    const int selected = game_.selected().value_or(kNoTile);
    const int to = jumpTarget(jump, selected);
    frameShown_ = true;
    board_->update();
    if (to == kNoTile) {
        const Refusal refusal = refusalFor(jump, selected, cursor_, game_.board());
        emit jumpRefused(refusal, jump == Jump::partner ? selected : cursor_);
        return;
    }
    const bool onlyFree = jump == Jump::nextFree || jump == Jump::previousFree;
    arrival_ = jump == Jump::partner ? Arrival::partner : onlyFree ? Arrival::free : Arrival::plain;
    keyMovedTo(to);
}

// The clearing key asks the solver; a board it cannot clear, or could not
// decide, is said so.
void BoardKeyboard::guideTo() {
    const int selected = game_.selected().value_or(kNoTile);
    if (askGuide_ && !game_.replaying()) {
        guideAsked_ = GuideAsked{game_.board(), selected};
        askGuide_(game_.board(), selected);
        return;
    }
    // The replay shows tiles already taken: nothing is left to clear.
    const Guide guide = game_.replaying() ? Guide{Verdict::clearable, kNoTile}
                                          : clearingGuide(game_.board(), selected);
    goGuided(guide, selected);
}

namespace {

bool sameAsked(const Board& a, int selectedA, const Board& b, int selectedB) {
    return a.kind == b.kind && a.present == b.present && selectedA == selectedB;
}

} // namespace

void BoardKeyboard::guided(const Board& board, int selected, const Guide& guide) {
    if (!guideAsked_ || !sameAsked(guideAsked_->board, guideAsked_->selected, board, selected))
        return;
    guideAsked_.reset();
    const int now = game_.selected().value_or(kNoTile);
    if (game_.replaying() || !sameAsked(board, selected, game_.board(), now)) return;
    goGuided(guide, selected);
}

void BoardKeyboard::goGuided(const Guide& guide, int selected) {
    frameShown_ = true;
    board_->update();
    if (guide.tile == kNoTile) {
        emit jumpRefused(refusalOf(guide, selected != kNoTile), selected);
        return;
    }
    arrival_ = Arrival::clearing;
    keyMovedTo(guide.tile);
}

// Whatever lies under the cursor takes the press, as under the mouse: a shown
// tile that takes presses, or else the background.
void BoardKeyboard::press() {
    frameShown_ = cursor_ != kNoTile;
    board_->update();
    const bool onTile =
        cursor_ != kNoTile && game_.views()[cursor_].visible && game_.views()[cursor_].enabled;
    pressHeld_ = onTile;
    if (!onTile) return emit backgroundPressed();
    const Moment before = momentOf(game_);
    emit tilePressed(cursor_);
    if (cursor_ != kNoTile && momentOf(game_) == before) emit pressIgnored(cursor_);
}

bool BoardKeyboard::keyReleased(const QKeyEvent& event) {
    if (!isPressKey(event) || event.isAutoRepeat()) return false;
    if (!pressHeld_) return QAccessible::isActive();
    pressHeld_ = false;
    emit tileReleased();
    return true;
}

void BoardKeyboard::focusLost() {
    if (!pressHeld_) return;
    pressHeld_ = false;
    emit tileReleased();
}

void BoardKeyboard::mousePressed() {
    if (!frameShown_) return;
    frameShown_ = false;
    board_->update();
}

void BoardKeyboard::gameChanged() {
    if (cursor_ == kNoTile) return;
    const ShownTiles shown = shownTiles(game_);
    if (shown[cursor_]) return;
    arrival_ = Arrival::plain;
    moveTo(nearestTile(shown, cursor_));
}

// A key's move: one that leaves the cursor on its tile says the tile again.
void BoardKeyboard::keyMovedTo(int p) {
    if (p != kNoTile && p == cursor_)
        emit cursorStayed(p);
    else
        moveTo(p);
}

void BoardKeyboard::moveTo(int p) {
    if (p == cursor_) return;
    cursor_ = p;
    if (p != kNoTile) emit cursorMoved(p);
}

bool BoardKeyboard::frameShown() const {
    return frameShown_ && cursor_ != kNoTile && game_.views()[cursor_].visible;
}

} // namespace kolvash::ui
