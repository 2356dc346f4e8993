// The keyboard on the board, for players with assistive technology: a cursor
// over the shown tiles, moved by the arrow keys, Page Up/Page Down (or Shift
// with Up/Down) to change layer and Home/End, and Space or Enter to press the
// tile under it as a mouse button would, held as long as the key is. F and
// Shift+F jump to the next and previous free tile, P to the next free partner
// of the selected tile, N and Shift+N to the next and previous tile of the
// cursor's kind, free or not, and C to a tile of a pair whose taking keeps
// the deal clearable (with a tile selected, to such a partner of it). A key
// with nowhere to go says so, and a move that leaves the cursor where it is
// says the tile again.
//
// The game's window has no keys of its own besides the menu's; the board
// takes these keys only while assistive technology is active, which it asks
// at every key. Without it every key goes on to the window and the cursor is
// never drawn; when assistive technology stops, the cursor's frame goes and a
// held press is released.
#pragma once

#include "board_news.h"
#include "cursor.h"
#include "game.h"
#include "guide.h"

#include <QAccessible>
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace kolvash::ui {

class BoardKeyboard : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    BoardKeyboard(const Game& game, QWidget* board);
    ~BoardKeyboard() override;

    enum class Jump : uint8_t {
        nextFree,
        previousFree,
        partner,
        nextOfKind,
        previousOfKind,
        clearing
    };
    // How the cursor came to its tile: by a key that lands only on free
    // tiles (F, Shift+F), by the partner key, or by the clearing key, whose
    // tile keeps the deal clearable.
    enum class Arrival : uint8_t { plain, free, partner, clearing };

    // A key pressed or released on the board; true when the board took it.
    bool keyPressed(const QKeyEvent& event);
    bool keyReleased(const QKeyEvent& event);
    // The board lost the keyboard focus: a press key still held counts as
    // released, as the mouse button's release always arrives.
    void focusLost();
    // A mouse press on the board: the cursor's frame goes until the next key.
    void mousePressed();
    // After every change of the game: a cursor whose tile went away moves to
    // the tile now seen in its place, or the nearest one.
    void gameChanged();

    // The tile under the cursor, or kNoTile.
    int cursor() const { return cursor_; }
    Arrival arrival() const { return arrival_; }
    bool frameShown() const;

    // Where the clearing key's search runs. Given, C hands the board and the
    // selected tile to it and goes on when guided() brings the answer;
    // without it, C searches at once.
    using GuideAsker = std::function<void(const Board& board, int selected)>;
    void askGuidesBy(GuideAsker asker) { askGuide_ = std::move(asker); }
    // The answer to a C asked of this board and selection: the last one's
    // moves the cursor unless the board or the selection changed meanwhile.
    void guided(const Board& board, int selected, const Guide& guide);
    bool guideAwaited() const { return guideAsked_.has_value(); }

signals:
    // The same presses as the mouse's, and the release after a tile press.
    void tilePressed(int p);
    void backgroundPressed();
    void tileReleased();
    // A press on tile p changed nothing (a blocked tile whose face stays
    // hidden, a tile that does not pair with the selected one).
    void pressIgnored(int p);
    // The cursor went to tile p (by a key or because its tile went away).
    void cursorMoved(int p);
    // A key left the cursor on tile p, where it stood.
    void cursorStayed(int p);
    // A jump key found nowhere to go; p is the tile whose kind it sought.
    void jumpRefused(Refusal refusal, int p);

private:
    void accessibilityActiveChanged(bool active) override;
    void moveTo(int p);
    void keyMovedTo(int p);
    void jumpTo(Jump jump);
    int jumpTarget(Jump jump, int selected) const;
    void guideTo();
    void goGuided(const Guide& guide, int selected);
    void press();

    const Game& game_;
    QWidget* board_;
    int cursor_ = kNoTile;
    bool frameShown_ = false;
    bool pressHeld_ = false;
    Arrival arrival_ = Arrival::plain;
    // What the C waiting for its answer asked about.
    struct GuideAsked {
        Board board;
        int selected = kNoTile;
    };
    GuideAsker askGuide_;
    std::optional<GuideAsked> guideAsked_;
};

} // namespace kolvash::ui
