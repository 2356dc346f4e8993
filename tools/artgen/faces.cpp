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

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The scale and offset that fit `shape` into `box` and centre it. The shape
// keeps its proportions, except that it may grow up to `widen` times wider
// to fill the box across.
QTransform fitInto(const QRectF& shape, const QRectF& box, double widen) {
    const double scale = std::min(box.width() / shape.width(), box.height() / shape.height());
    const double scaleX = std::min(box.width() / shape.width(), scale * widen);
    const QPointF centre = box.center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scaleX, scale);
    t.translate(-shape.center().x(), -shape.center().y());
    return t;
}

// A numeral in the upper half over the red sign for ten thousand below it;
// both are widened a little so they fill the face across like a brush would.
void drawCharacters(Canvas& tile, int count, const BrushFont& font) {
    font.draw(tile, text(kNumerals[static_cast<std::size_t>(count - 1)]), QRect(5, 7, 38, 19),
              Ink::Black, {0.42, 1.5});
    font.draw(tile, text(u"萬"), QRect(4, 28, 40, 25), Ink::Red, {0.5, 1.5});
}

struct GlyphFace {
    const char16_t* glyph;
    Ink ink;
    double coverage; // lower for glyphs of thin strokes
};

// The winds and dragons, picture indices 28 to 33.
constexpr std::array<GlyphFace, 6> kGlyphFaces = {{{u"東", Ink::Black, 0.42},
                                                   {u"南", Ink::Black, 0.42},
                                                   {u"西", Ink::Black, 0.42},
                                                   {u"北", Ink::Black, 0.42},
                                                   {u"發", Ink::Green, 0.42},
                                                   {u"中", Ink::Red, 0.42}}};

double coverageAt(const QImage& mask, int x, int y) {
    if (!mask.rect().contains(x, y)) return 0.0;
    return qAlpha(mask.pixel(x, y)) / 255.0;
}

bool inked(const QImage& mask, int x, int y, double coverage) {
    return coverageAt(mask, x, y) >= coverage;
}

// Inks the covered pixels, leaving out specks with no inked neighbour.
void inkCoverage(Canvas& canvas, const QImage& mask, Ink ink, double coverage) {
    auto on = [&](int x, int y) {
        return mask.rect().contains(x, y) && inked(mask, x, y, coverage);
    };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!on(x, y)) continue;
            bool neighbour = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) neighbour |= (dx || dy) && on(x + dx, y + dy);
            }
            if (neighbour) canvas.set(x, y, ink);
        }
    }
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
                     GlyphStyle style) const {
    QFont font(family_);
    font.setPixelSize(400);
    QPainterPath path;
    path.addText(0, 0, font, glyphs);
    path = fitInto(path.boundingRect(), QRectF(box), style.widen).map(path);

    QImage mask(canvas.width(), canvas.height(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    inkCoverage(canvas, mask, ink, style.coverage);
}

void drawFace(Canvas& tile, int index, const BrushFont& font) {
    if (index == 0) return; // the white dragon: a plain face
    if (index <= 9) return drawCharacters(tile, index, font);
    if (index <= 18) return drawCircles(tile, index - 9);
    if (index <= 27) return drawBamboo(tile, index - 18);
    const GlyphFace& face = kGlyphFaces[static_cast<std::size_t>(index - 28)];
    font.draw(tile, text(face.glyph), QRect(4, 7, 40, 46), face.ink, {face.coverage, 1.1});
}

} // namespace kolvash::artgen
