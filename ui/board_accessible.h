// The board as assistive technology sees it: a list with one item per shown
// tile, named as a player says the tile ("一萬", "九筒", "東", "白"), its
// description telling whether it can be taken, whether it is selected or
// hint-marked and its layer; the board's own description tells the tiles
// left, the pairs that can be taken and the mode, and after a removal, a
// stalemate or the win it says so. The accessible focus follows the keyboard
// cursor, so a screen reader speaks the tile at each move.
//
// The tree is there whether or not assistive technology is active and changes
// nothing on screen; change events are sent only while it is active.
#pragma once

#include "board_facts.h"
#include "game.h"

#include <QAccessible>
#include <QObject>
#include <QString>
#include <array>

class QWidget;

namespace kolvash::ui {

class BoardKeyboard;

// The tile's name as a player says it, for kinds 1..34.
QString tileName(int kind);

// Makes every board widget (one holding a BoardAccessibility) show itself to
// assistive technology as the board. Safe to call more than once.
void installBoardAccessibility();

class BoardAccessibility : public QObject {
    Q_OBJECT
public:
    BoardAccessibility(const Game& game, const BoardKeyboard& keyboard, QWidget* board);
    ~BoardAccessibility() override;

    // After every change of the game: tiles that went away leave the tree,
    // tiles that came back join it, and changed states and the board's
    // description are announced.
    void gameChanged();
    // The keyboard cursor went to tile p: the accessible focus goes with it.
    void cursorMoved(int p);
    // The board took the keyboard focus: its cursor's tile has it.
    void focusGained();

    // ---- read by the accessible interfaces ----
    QWidget* board() const { return board_; }
    int tileCount() const;
    // The position of the index-th shown tile, in position order; and back.
    int positionAt(int index) const;
    int indexOf(int p) const;
    // The interface of tile p, made on first use.
    QAccessibleInterface* tile(int p);
    TileFacts facts(int p) const { return tileFacts(game_, p); }
    QString tileDescription(int p) const;
    QAccessible::State tileState(int p) const;
    QString boardDescription() const { return description_; }
    int cursor() const;

private:
    void leaveAndJoin(const ShownTiles& now);
    void tellTileChanges();
    void tellBoard(int removedKind);
    QString describeBoard(const BoardFacts& facts) const;
    void send(QAccessibleInterface* iface, QAccessible::Event type) const;

    const Game& game_;
    const BoardKeyboard& keyboard_;
    QWidget* board_;
    // The tiles as last told: which are shown, and each made interface's
    // facts.
    ShownTiles shown_{};
    std::array<QAccessible::Id, kTiles> ids_{};
    std::array<TileFacts, kTiles> told_{};
    int tilesLeft_ = 0;
    QString announcement_;
    QString description_;
};

} // namespace kolvash::ui
