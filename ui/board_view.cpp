#include "board_view.h"

#include "artwork.h"
#include "layout.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace kolvash::ui {

namespace {

constexpr int kTileWidth = 56;
constexpr int kTileHeight = 68;

QRect viewRect(int p) {
    return {viewLeft(p), viewTop(p), kTileWidth, kTileHeight};
}

PictureSet artSet(kolvash::PictureSet set) {
    switch (set) {
    case kolvash::PictureSet::gai:
        return PictureSet::Gai;
    case kolvash::PictureSet::yai:
        return PictureSet::Yai;
    case kolvash::PictureSet::pai:
        break;
    }
    return PictureSet::Pai;
}

QColor toQColor(Colour c) {
    return {c.red, c.green, c.blue};
}

} // namespace

void useWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

BoardView::BoardView(const Game& game, const Artwork& art, QWidget* parent)
    : QWidget(parent), game_(game), art_(art) {
    setFixedSize(kSize);
    // Every pixel is painted each time; Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::optional<int> BoardView::viewAt(QPoint point) const {
    const auto& views = game_.views();
    for (int p = kTiles - 1; p >= 0; --p) {
        const TileView& view = views[p];
        if (view.visible && view.enabled && viewRect(p).contains(point)) return p;
    }
    return std::nullopt;
}

// The art is drawn at a whole multiple of its size: the next whole number at
// or above the device pixel ratio. The application rounds the scale factor to
// a whole number (see main.cpp), so normally the painter copies these pixels
// one to one; should a fractional ratio reach us anyway, the painter shrinks
// them by nearest neighbour, which keeps every pixel sharp.
void BoardView::preparePictures(int factor) {
    for (int s = 0; s < kSets; ++s) {
        for (int k = 0; k < kPictures; ++k) {
            const QImage& image = art_.tile(artSet(static_cast<kolvash::PictureSet>(s)), k);
            QPixmap pixmap = QPixmap::fromImage(factor == 1 ? image
                                                            : image.scaled(image.size() * factor,
                                                                           Qt::IgnoreAspectRatio,
                                                                           Qt::FastTransformation));
            pixmap.setDevicePixelRatio(factor);
            pictures_[s * kPictures + k] = pixmap;
        }
    }
    pictureFactor_ = factor;
}

const QPixmap& BoardView::picture(kolvash::PictureSet set, int kind) const {
    return pictures_[static_cast<int>(set) * kPictures + kind - 1];
}

void BoardView::paintEvent(QPaintEvent*) {
    const int factor = std::max(1, qCeil(devicePixelRatioF()));
    if (factor != pictureFactor_) preparePictures(factor);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), toQColor(game_.background()));
    const auto& views = game_.views();
    for (int p = 0; p < kTiles; ++p) {
        const TileView& view = views[p];
        if (view.visible && view.kind > 0)
            painter.drawPixmap(viewLeft(p), viewTop(p), picture(view.set, view.kind));
    }
    const Overlay& hyoji = game_.overlay();
    if (hyoji.visible && hyoji.kind > 0)
        painter.drawPixmap(hyoji.left, hyoji.top, picture(hyoji.set, hyoji.kind));
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const std::optional<int> p = viewAt(event->position().toPoint());
    pressOnView_ = p.has_value();
    if (p)
        emit viewPressed(*p);
    else
        emit backgroundPressed();
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<int> p = viewAt(event->position().toPoint());
    pressOnView_ = p.has_value();
    if (p)
        emit viewDoubleClicked(*p);
    else
        emit backgroundDoubleClicked();
}

void BoardView::mouseReleaseEvent(QMouseEvent*) {
    if (!pressOnView_) return;
    pressOnView_ = false;
    emit viewReleased();
}

} // namespace kolvash::ui
