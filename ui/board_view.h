// The board: one widget that draws the game's tile views and the peek overlay
// in their fixed stacking order, and turns mouse events into presses on a view
// or on the background.
#pragma once

#include "game.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>

namespace kolvash::ui {

class Artwork;

// Call before the QApplication is created: rounds the screen's scale factor
// to the nearest whole number (1.25 -> 1; 1.5 and 1.75 -> 2), so that every
// pixel of the tile art becomes an exact square of device pixels.
void useWholeScaleFactors();

class BoardView : public QWidget {
    Q_OBJECT
public:
    // The client area below the menu bar, in logical pixels.
    static constexpr QSize kSize{489, 454};

    BoardView(const Game& game, const Artwork& art, QWidget* parent);

    // The view a press at `point` goes to: the topmost (highest index) visible
    // and enabled view whose full 56 x 68 rectangle holds the point; nothing
    // when the press falls on the background.
    std::optional<int> viewAt(QPoint point) const;

signals:
    void viewPressed(int p);
    void viewDoubleClicked(int p);
    // The release of a button that went down on a tile view, wherever the
    // pointer is now.
    void viewReleased();
    void backgroundPressed();
    void backgroundDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Replaces the second press of a double click; it must not be taken as a
    // press as well (QWidget's own handler would call mousePressEvent).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kSets = 3;
    static constexpr int kPictures = 34;

    void preparePictures(int factor);
    const QPixmap& picture(kolvash::PictureSet set, int kind) const;

    const Game& game_;
    const Artwork& art_;
    // The tile pictures scaled up by a whole factor for the screen's device
    // pixel ratio, so that painting copies pixels and never resamples.
    std::array<QPixmap, kSets * kPictures> pictures_;
    int pictureFactor_ = 0;
    bool pressOnView_ = false;
};

} // namespace kolvash::ui
