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

QColor backgroundColour(const Game& game, Look look) {
    static const QColor green(0, 192, 0), grey(128, 128, 128);
    // Dark enough for the edges' light body and gold back, light enough for
    // the tiles' black outline: at least 3:1 against all three.
    static const QColor darkGreen(0, 108, 0), darkGrey(91, 91, 91);
    const bool play = game.dealt() && !game.demonstrating();
    if (look == Look::highContrast) return play ? darkGreen : darkGrey;
    return play ? green : grey;
}

namespace {

// The mark a tile's face stands for: a highlighted face is the selection in
// play and in the replay, the next pair in the demonstration.
Mark markOf(const Game& game, Face face) {
    switch (face) {
    case Face::plain:
        return Mark::none;
    case Face::hinted:
        return Mark::hint;
    case Face::highlighted:
        break;
    }
    return game.demonstrating() ? Mark::nextPair : Mark::selected;
}

// A band `width` pixels wide just outside `rect`.
void ring(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    const QRect outer = rect.adjusted(-width, -width, width, width);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), rect.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1, rect.top(), width, rect.height()), colour);
}

} // namespace

BoardView::BoardView(const Game& game, const Artwork& art, QWidget* parent)
    : QWidget(parent), game_(game), art_(art) {
    setFixedSize(sizeAt(zoom_));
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

QSize BoardView::sizeAt(qreal factor) {
    return {qCeil(kSize.width() * factor), qCeil(kSize.height() * factor)};
}

void BoardView::setZoom(qreal factor) {
    zoom_ = factor;
    setFixedSize(sizeAt(factor));
    update();
}

void BoardView::setStyle(TileStyle style) {
    style_ = style;
    pictureScale_ = 0;
    update();
}

// Every step of the zoom is a multiple of one half and every number of the
// layout even, so these are whole pixels at every size.
QRect BoardView::tileRect(int p) const {
    return {qRound(tileLeft(p) * zoom_), qRound(tileTop(p) * zoom_), qRound(kTileWidth * zoom_),
            qRound(kTileHeight * zoom_)};
}

// A point inside a pixel counts for that pixel: at a device pixel ratio
// above 1 a press lands between logical pixels.
std::optional<int> BoardView::tileAt(QPointF point) const {
    const auto& views = game_.views();
    for (int p = kTiles - 1; p >= 0; --p) {
        const QRect r = tileRect(p);
        const bool inside = point.x() >= r.left() && point.x() < r.left() + r.width() &&
                            point.y() >= r.top() && point.y() < r.top() + r.height();
        if (views[p].visible && views[p].enabled && inside) return p;
    }
    return std::nullopt;
}

// The art draws each picture at the size it is shown in device pixels, so
// the painter copies its pixels one to one. A picture is made when it is
// first drawn: the first frame asks for plain faces only. They are drawn as
// the art keeps them, the plain ones by their colour tables: a pixmap
// would copy each into a picture four times its size.
QImage& BoardView::picture(Face face, int kind) {
    const Mark mark = markOf(game_, face);
    QImage& image =
        pictures_[(static_cast<int>(face) * kMarks + static_cast<int>(mark)) * kKinds + kind - 1];
    if (image.isNull()) {
        image = art_.tile(face, kind - 1, mark, style_, pictureScale_);
        image.setDevicePixelRatio(devicePixelRatioF());
    }
    return image;
}

namespace {

// The premultiplied words of a picture kept by its colour table, written
// into `words`, a picture of its size.
void expand(const QImage& picture, QImage& words) {
    std::array<QRgb, 256> colours{};
    const QList<QRgb> table = picture.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = qPremultiply(table[i]);
    const int width = picture.width(), height = picture.height();
    const uchar* entries = picture.constBits();
    uchar* bits = words.bits(); // one detach for the whole picture
    for (int y = 0; y < height; ++y) {
        const uchar* from = entries + y * picture.bytesPerLine();
        auto* line = reinterpret_cast<QRgb*>(bits + y * words.bytesPerLine());
        for (int x = 0; x < width; ++x) line[x] = colours[from[x]];
    }
}

} // namespace

// A picture kept by its colour table is drawn through one picture of words
// the board keeps for it: the painter blends words about three times faster
// than it looks entries up.
void BoardView::drawPicture(QPainter& painter, QPoint at, QImage& picture) {
    // After the first frame, which is all a start waits for, a picture is
    // kept as words once drawn: a move's repaint then copies words alone.
    if (firstFrameDrawn_ && picture.format() == QImage::Format_Indexed8) {
        QImage words(picture.size(), QImage::Format_ARGB32_Premultiplied);
        words.setDevicePixelRatio(picture.devicePixelRatio());
        expand(picture, words);
        picture = std::move(words);
    }
    if (picture.format() != QImage::Format_Indexed8) return painter.drawImage(at, picture);
    if (words_.size() != picture.size())
        words_ = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    words_.setDevicePixelRatio(picture.devicePixelRatio());
    expand(picture, words_);
    painter.drawImage(at, words_);
}

void BoardView::paintEvent(QPaintEvent*) {
    if (const qreal scale = zoom_ * devicePixelRatioF(); scale != pictureScale_) {
        pictures_ = {};
        pictureScale_ = scale;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), backgroundColour(game_, style_.look));
    const Board& board = game_.board();
    const auto& views = game_.views();
    for (int p = 0; p < kTiles; ++p)
        if (views[p].visible && board.kind[p] > 0)
            drawPicture(painter, tileRect(p).topLeft(), picture(views[p].face, board.kind[p]));
    if (const std::optional<Peek>& peek = game_.peek())
        drawPicture(painter, tileRect(peek->position).topLeft(), picture(peek->face, peek->kind));
    paintFrame(painter);
    firstFrameDrawn_ = true;
}

// The keyboard cursor's frame around the face: a band of bright yellow
// between black lines, 1, 3 and 2 pixels wide at the default size and wider
// in step with the board. The black stands out on either background and on
// every face colour, the yellow on the black of outlines and marks and on the
// high-contrast look's black background.
void BoardView::paintFrame(QPainter& painter) const {
    if (!keyboard_->frameShown()) return;
    const int edge = qRound(kLayerShift * zoom_);
    const QRect face = tileRect(keyboard_->cursor()).adjusted(0, 0, -edge, -edge);
    // Where each band ends, counted outward from the face.
    const int inner = qRound(zoom_), band = qRound(4 * zoom_), outer = qRound(6 * zoom_);
    ring(painter, face, inner, Qt::black);
    ring(painter, face.adjusted(-inner, -inner, inner, inner), band - inner, QColor(255, 214, 0));
    ring(painter, face.adjusted(-band, -band, band, band), outer - band, Qt::black);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    keyboard_->mousePressed();
    const std::optional<int> p = tileAt(event->position());
    pressOnTile_ = p.has_value();
    if (p)
        emit tilePressed(*p);
    else
        emit backgroundPressed();
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    keyboard_->mousePressed();
    const std::optional<int> p = tileAt(event->position());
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
