// The board: one widget that draws the game's tiles and the peeked tile in
// their fixed stacking order, and turns mouse events into presses on a tile
// or on the background.
#pragma once

#include "game.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>

namespace kolvash::ui {

class Artwork;
class BoardAccessibility;
class BoardKeyboard;

// Green in play, grey in the demonstration and before the first deal.
QColor backgroundColour(const Game& game);

class BoardView : public QWidget {
    Q_OBJECT
public:
    // The client area below the menu bar, in logical pixels.
    static constexpr QSize kSize{489, 454};

    BoardView(const Game& game, const Artwork& art, QWidget* parent);

    // The tile a press at `point` goes to: the topmost (highest position)
    // visible and enabled tile whose whole picture holds the point; nothing
    // when the press falls on the background.
    std::optional<int> tileAt(QPoint point) const;

    // Shows the game's state again after a change: the tiles, the keyboard
    // cursor and what assistive technology is told.
    void gameChanged();
    // A menu command (or its key) is about to change the game; what it did
    // is told to assistive technology at the next gameChanged().
    void commandRan(MenuItem command);
    // A menu command's key was pressed while the command cannot act: said
    // to assistive technology.
    void commandRefused(MenuItem command);
    // What the stalemate notice tells as it opens, before its message: the
    // removal that ended in the stalemate, for assistive technology.
    QString noticeNews() const;
    const BoardKeyboard& keyboard() const { return *keyboard_; }
    BoardKeyboard& keyboard() { return *keyboard_; }

signals:
    void tilePressed(int p);
    void tileDoubleClicked(int p);
    // The release of a button that went down on a tile, wherever the pointer
    // is now.
    void tileReleased();
    void backgroundPressed();
    void backgroundDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Replaces the second press of a double click; it must not be taken as a
    // press as well (QWidget's own handler would call mousePressEvent).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The keyboard cursor, while assistive technology is active.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setUpKeyboard();
    void preparePictures(Face face);
    const QPixmap& picture(Face face, int kind);

    const Game& game_;
    const Artwork& art_;
    // The tile pictures scaled up by a whole factor for the screen's device
    // pixel ratio, so that painting copies pixels and never resamples.
    std::array<QPixmap, kFaces * kKinds> pictures_;
    // The factor each face's pictures were made for; 0 before the first use.
    std::array<int, kFaces> preparedFactor_{};
    int pictureFactor_ = 1;
    bool pressOnTile_ = false;
    BoardKeyboard* keyboard_ = nullptr;
    BoardAccessibility* accessibility_ = nullptr;
};

} // namespace kolvash::ui
