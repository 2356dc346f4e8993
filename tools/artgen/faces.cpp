// The face table in kind order, the brush glyphs and the bird.
#include "faces.h"

#include <array>
#include <stdexcept>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kolvash::artgen {
namespace {

// The brush font's regular face; it has all sixteen glyphs the tiles need.
constexpr const char* kBrushFontFile =
    "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf";

constexpr std::array<const char16_t*, 9> kNumerals = {u"一", u"二", u"三", u"四", u"伍",
                                                      u"六", u"七", u"八", u"九"};
constexpr std::array<const char16_t*, 4> kWinds = {u"東", u"南", u"西", u"北"};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The scale and offset that fit `shape` into `box`, keeping its proportions
// and centring it.
QTransform fitInto(const QRectF& shape, const QRectF& box) {
    const double scale = std::min(box.width() / shape.width(), box.height() / shape.height());
    const QPointF centre = box.center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-shape.center().x(), -shape.center().y());
    return t;
}

void drawCharacters(Canvas& tile, int count, const BrushFont& font) {
    font.draw(tile, text(kNumerals[static_cast<std::size_t>(count - 1)]), QRect(7, 7, 34, 20),
              Ink::Black, 0.5);
    font.draw(tile, text(u"萬"), QRect(5, 29, 38, 24), Ink::Red, 0.5);
}

} // namespace

BrushFont::BrushFont() {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kBrushFontFile));
    if (id < 0) {
        throw std::runtime_error(std::string("brush font not found: ") + kBrushFontFile +
                                 " (install fonts-kouzan-mouhitsu)");
    }
    family_ = QFontDatabase::applicationFontFamilies(id).value(0);
}

void BrushFont::draw(Canvas& canvas, const QString& glyphs, QRect box, Ink ink,
                     double coverage) const {
    QFont font(family_);
    font.setPixelSize(400);
    QPainterPath path;
    path.addText(0, 0, font, glyphs);
    path = fitInto(path.boundingRect(), QRectF(box)).map(path);

    QImage mask(canvas.width(), canvas.height(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(mask.pixel(x, y)) >= coverage * 255) canvas.set(x, y, ink);
        }
    }
}

void drawFace(Canvas& tile, int index, const BrushFont& font) {
    if (index == 0) return; // the white dragon: a plain face
    if (index <= 9) return drawCharacters(tile, index, font);
    if (index <= 18) return drawCircles(tile, index - 9);
    if (index <= 27) return drawBamboo(tile, index - 18);
    const QRect box(5, 8, 38, 44);
    if (index <= 31) {
        return font.draw(tile, text(kWinds[static_cast<std::size_t>(index - 28)]), box, Ink::Black,
                         0.5);
    }
    if (index == 32) return font.draw(tile, text(u"發"), box, Ink::Green, 0.5);
    font.draw(tile, text(u"中"), box, Ink::Red, 0.5);
}

} // namespace kolvash::artgen
