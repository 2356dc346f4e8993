// The board: one widget that draws the game's tiles and the peeked tile in
// their fixed stacking order, and turns mouse events into presses on a tile
// or on the background.
#pragma once

#include "artwork.h"
#include "game.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <optional>

namespace kolvash::ui {

class BoardAccessibility;
class BoardKeyboard;

// Green in play, grey in the demonstration and before the first deal; in
// the high-contrast look a darker green and grey, plain between the tiles'
// black outline and their light edges.
QColor backgroundColour(const Game& game, Look look = Look::standard);

class BoardView : public QWidget {
    Q_OBJECT
public:
    // The client area below the menu bar at the default size, in logical
    // pixels.
    static constexpr QSize kSize{489, 454};

    BoardView(const Game& game, const Artwork& art, QWidget* parent);

    // Draws the board `factor` times its default size (one of kZoomSteps);
    // the widget takes that size.
    void setZoom(qreal factor);
    qreal zoom() const { return zoom_; }
    static QSize sizeAt(qreal factor);
    // How the tiles and the background are drawn.
    void setStyle(TileStyle style);
    TileStyle style() const { return style_; }

    // Where tile p's whole picture (face and edge) is drawn, in the widget's
    // logical pixels.
    QRect tileRect(int p) const;
    // The tile a press at `point` goes to: the topmost (highest position)
    // visible and enabled tile whose whole picture holds the point; nothing
    // when the press falls on the background.
    std::optional<int> tileAt(QPointF point) const;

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
    QImage& picture(Face face, int kind);
    void drawPicture(QPainter& painter, QPoint at, QImage& picture);
    void paintFrame(QPainter& painter) const;

    const Game& game_;
    const Artwork& art_;
    qreal zoom_ = 1;
    TileStyle style_;
    // The tile pictures drawn at the board's size times the screen's device
    // pixel ratio, so that painting copies pixels and never resamples; made
    // when first drawn, dropped when the size, the ratio or the style change.
    static constexpr int kMarks = 4;
    std::array<QImage, kFaces * kMarks * kKinds> pictures_;
    // Where a plain picture's words are made as it is drawn.
    QImage words_;
    bool firstFrameDrawn_ = false;
    qreal pictureScale_ = 0;
    bool pressOnTile_ = false;
    BoardKeyboard* keyboard_ = nullptr;
    BoardAccessibility* accessibility_ = nullptr;
};

} // namespace kolvash::ui
