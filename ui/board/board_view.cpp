#include "board_view.h"

#include "artwork.h"
#include "board_accessible.h"
#include "board_facts.h"
#include "board_keyboard.h"
#include "layout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QtMath>

namespace kolvash::ui {

QColor backgroundColour(const Game& game) {
    static const QColor green(0, 192, 0), grey(128, 128, 128);
    return game.dealt() && !game.demonstrating() ? green : grey;
}

BoardView::BoardView(const Game& game, const Artwork& art, QWidget* parent)
    : QWidget(parent), game_(game), art_(art) {
    setFixedSize(kSize);
    // Every pixel is painted each time; Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUpKeyboard();
}

// The board takes the keyboard focus; its keys act only while assistive
// technology is active (see BoardKeyboard). A key press on a tile is the same
// press as the mouse's.
void BoardView::setUpKeyboard() {
    setFocusPolicy(Qt::StrongFocus);
    keyboard_ = new BoardKeyboard(game_, this);
    accessibility_ = new BoardAccessibility(game_, *keyboard_, this);
    connect(keyboard_, &BoardKeyboard::tilePressed, this, &BoardView::tilePressed);
    connect(keyboard_, &BoardKeyboard::backgroundPressed, this, &BoardView::backgroundPressed);
    connect(keyboard_, &BoardKeyboard::tileReleased, this, &BoardView::tileReleased);
    connect(keyboard_, &BoardKeyboard::cursorMoved, accessibility_,
            &BoardAccessibility::cursorMoved);
    connect(keyboard_, &BoardKeyboard::cursorStayed, accessibility_,
            &BoardAccessibility::cursorStayed);
    connect(keyboard_, &BoardKeyboard::jumpRefused, accessibility_,
            &BoardAccessibility::jumpRefused);
}

// The cursor follows the change first, quietly: the change's news, spoken
// after, ends with the tile the cursor now stands on.
void BoardView::gameChanged() {
    const int cursorWas = keyboard_->cursor();
    {
        const QSignalBlocker quiet(keyboard_);
        keyboard_->gameChanged();
    }
    accessibility_->gameChanged(keyboard_->cursor() != cursorWas);
    update();
}

void BoardView::commandRan(MenuItem command) {
    accessibility_->commandRan(command);
}

void BoardView::commandRefused(MenuItem command) {
    accessibility_->commandRefused(command);
}

QString BoardView::noticeNews() const {
    return accessibility_->noticeNews();
}

std::optional<int> BoardView::tileAt(QPoint point) const {
    const auto& views = game_.views();
    for (int p = kTiles - 1; p >= 0; --p)
        if (views[p].visible && views[p].enabled && tileArea(p).contains(point)) return p;
    return std::nullopt;
}

// The art is drawn at a whole multiple of its size: the next whole number at
// or above the device pixel ratio. The application rounds the scale factor to
// a whole number, so normally the painter copies these pixels one to one;
// should a fractional ratio reach us anyway, the painter shrinks them by
// nearest neighbour, which keeps every pixel sharp. A face's pictures are made
// when it is first drawn: the first frame shows plain faces only.
void BoardView::preparePictures(Face face) {
    const int f = static_cast<int>(face);
    for (int k = 0; k < kKinds; ++k) {
        const QImage& image = art_.tile(face, k);
        QPixmap pixmap = QPixmap::fromImage(
            pictureFactor_ == 1 ? image
                                : image.scaled(image.size() * pictureFactor_, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation));
        pixmap.setDevicePixelRatio(pictureFactor_);
        pictures_[f * kKinds + k] = pixmap;
    }
    preparedFactor_[f] = pictureFactor_;
}

const QPixmap& BoardView::picture(Face face, int kind) {
    if (preparedFactor_[static_cast<int>(face)] != pictureFactor_) preparePictures(face);
    return pictures_[static_cast<int>(face) * kKinds + kind - 1];
}

void BoardView::paintEvent(QPaintEvent*) {
    pictureFactor_ = std::max(1, qCeil(devicePixelRatioF()));

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), backgroundColour(game_));
    const Board& board = game_.board();
    const auto& views = game_.views();
    for (int p = 0; p < kTiles; ++p)
        if (views[p].visible && board.kind[p] > 0)
            painter.drawPixmap(tileLeft(p), tileTop(p), picture(views[p].face, board.kind[p]));
    if (const std::optional<Peek>& peek = game_.peek()) {
        const int p = peek->position;
        painter.drawPixmap(tileLeft(p), tileTop(p), picture(peek->face, peek->kind));
    }
    keyboard_->paintFrame(painter);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    keyboard_->mousePressed();
    const std::optional<int> p = tileAt(event->position().toPoint());
    pressOnTile_ = p.has_value();
    if (p)
        emit tilePressed(*p);
    else
        emit backgroundPressed();
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    keyboard_->mousePressed();
    const std::optional<int> p = tileAt(event->position().toPoint());
    pressOnTile_ = p.has_value();
    if (p)
        emit tileDoubleClicked(*p);
    else
        emit backgroundDoubleClicked();
}

void BoardView::mouseReleaseEvent(QMouseEvent*) {
    if (!pressOnTile_) return;
    pressOnTile_ = false;
    emit tileReleased();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    if (!keyboard_->keyPressed(*event)) QWidget::keyPressEvent(event);
}

void BoardView::keyReleaseEvent(QKeyEvent* event) {
    if (!keyboard_->keyReleased(*event)) QWidget::keyReleaseEvent(event);
}

void BoardView::focusInEvent(QFocusEvent* event) {
    accessibility_->focusGained();
    QWidget::focusInEvent(event);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    keyboard_->focusLost();
    QWidget::focusOutEvent(event);
}

} // namespace kolvash::ui
