// The board as assistive technology sees it: a list with one item per shown
// tile, named as a player says the tile ("一萬", "九筒", "東", "白"), its
// description telling whether it can be taken (and what holds it), whether
// it is selected or hint-marked and where it lies; the board's own
// description tells the tiles left, the pairs that can be taken and the mode.
// The accessible focus follows the keyboard cursor, so a screen reader
// speaks the tile at each move.
//
// Every change of the game that a player must hear is spoken as news, then
// the tile under the cursor. Qt 6.8 and later send it as an announcement.
// Before 6.8 Qt has no announcement, and a screen reader presents only what
// takes the focus; the news then takes the focus: one of eight news labels
// (paragraphs) under the board, in turn, so that each news is a new focus,
// named with the news and the cursor's tile, at the end of the board's list after the
// tiles. The next key that moves the cursor gives the focus back to a tile.
//
// Each position has one interface for the board's lifetime: a tile taken
// away leaves the list but keeps its object, so that an old reference never
// answers as another tile. The tree is there whether or not assistive
// technology is active and changes nothing on screen; events are sent only
// while it is active.
#pragma once

#include "board_facts.h"
#include "board_news.h"
#include "game.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>

class QKeyEvent;
class QWidget;

namespace kolvash::ui {

class BoardKeyboard;

// Makes every board widget (one holding a BoardAccessibility) show itself to
// assistive technology as the board. Safe to call more than once.
void installBoardAccessibility();

class BoardAccessibility : public QObject {
    Q_OBJECT
public:
    BoardAccessibility(const Game& game, const BoardKeyboard& keyboard, QWidget* board);
    ~BoardAccessibility() override;

    // A menu command (or its key) is about to change the game: the next
    // gameChanged() tells its news.
    void commandRan(MenuItem command) { command_ = command; }
    // After every change of the game: tiles that went away leave the list,
    // tiles that came back join it, and the news is spoken; when there is no
    // news and the cursor moved with the change, its new tile is.
    void gameChanged(bool cursorMoved);
    // The keyboard cursor went to tile p: the accessible focus goes with it.
    void cursorMoved(int p);
    // A key left the cursor on tile p: the focus comes back to it from the
    // news, or else the tile is said again.
    void cursorStayed(int p);
    // A jump key found nowhere to go, or a menu command's key cannot act
    // now: it says so.
    void jumpRefused(Refusal refusal, int p);
    void commandRefused(MenuItem command);
    // A press on tile p changed nothing: it says why.
    void pressIgnored(int p);
    // The news of the removal that ended in a stalemate, which the notice
    // tells as it opens; empty once the board has changed again.
    QString noticeNews() const { return noticeNews_; }
    // The board took the keyboard focus: news that came while it had not is
    // spoken now, or else the cursor's tile takes the focus.
    void focusGained();

    // ---- read by the accessible interfaces ----
    QWidget* board() const { return board_; }
    const Game& game() const { return game_; }
    int tileCount() const;
    // The position of the index-th shown tile, in position order; and back.
    int positionAt(int index) const;
    int indexOf(int p) const;
    // The interface of tile p, made on first use and kept.
    QAccessibleInterface* tile(int p);
    QAccessible::State tileState(int p) const;
    QString tileText(int p) const;
    QString boardDescription() const { return description_; }
    int cursor() const;
    // The news labels, at the end of the board's list: none where Qt has
    // announcements, eight before, taken in turn. Label `slot` is made on
    // first use; its text, and whether it has the focus.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static constexpr int kNewsLabels = 0;
#else
    static constexpr int kNewsLabels = 8;
#endif
    QAccessibleInterface* news(int slot);
    QString newsText(int slot) const {
        return newsText_[slot];
    }
    bool newsFocused(int slot) const;

protected:
    // While assistive technology is active: the say key (S), the board's
    // state, then the cursor's tile; the kind key (K), where the other tiles
    // of the cursor's kind lie (Shift+K, each in full); and F2, F3, Ctrl+Y and
    // Ctrl+B when their commands cannot act (a disabled entry's key never
    // fires: Qt hands it to the board).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveAndJoin(const ShownTiles& now);
    bool awaitsVerdict(const Moment& was) const;
    void hold(const News& news, const Moment& was, std::optional<MenuItem> command);
    void tellHeld(bool verdict);
    void tellBoard(int removedKind);
    QString describeBoard(const BoardFacts& facts) const;
    bool sayKey(const QKeyEvent& key);
    QString sayKeyWords(int key, Qt::KeyboardModifiers modifiers) const;
    void speak(const News& news);
    void answer(const News& news);
    void renewNews(int slot);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    void unfocusLast(int slot);
#endif
    void send(QAccessibleInterface* iface, QAccessible::Event type) const;

    const Game& game_;
    const BoardKeyboard& keyboard_;
    QWidget* board_;
    // The tiles as last told to be shown, and each position's interface.
    ShownTiles shown_{};
    std::array<QAccessible::Id, kTiles> ids_{};
    Moment moment_;
    std::optional<MenuItem> command_;
    int tilesLeft_ = 0;
    QString announcement_;
    QString description_;
    // News not yet spoken because the board had no focus; the last spoken.
    News pending_;
    News lastNews_;
    QString noticeNews_;
    QElapsedTimer sinceNews_;
    // A removal's news waiting for the solver's verdict, the moment before
    // the removal while it waits, the command that made it and the question
    // it waits on.
    News held_;
    std::optional<Moment> heldFrom_;
    std::optional<MenuItem> heldCommand_;
    uint64_t heldQuestion_ = 0;
    QTimer verdictWait_;
    // Whether the news was the last thing told (no cursor move since).
    bool newsLast_ = false;
    // The news labels; -1 while a tile (not a label) has the focus.
    std::array<QAccessible::Id, std::max(kNewsLabels, 1)> newsIds_{};
    std::array<QString, std::max(kNewsLabels, 1)> newsText_;
    int newsSlot_ = -1;
    int lastSlot_ = 0;
};

} // namespace kolvash::ui
