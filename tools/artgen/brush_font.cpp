#include "brush_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QTransform>

namespace kolvash::artgen {
namespace {

// The brush font's regular face; it has all sixteen glyphs the tiles need.
constexpr const char* kBrushFontFile =
    "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf";

constexpr std::array<const char16_t*, 9> kNumerals = {u"一", u"二", u"三", u"四", u"伍",
                                                      u"六", u"七", u"八", u"九"};

struct GlyphStyle {
    double coverage = 0.5; // a pixel is inked when the glyph covers this much of it
    double widen = 1.0;    // how much wider than its proportions the glyph may grow
};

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

class BrushFont {
public:
    BrushFont() {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kBrushFontFile));
        if (id < 0) {
            throw std::runtime_error(std::string("brush font not found: ") + kBrushFontFile +
                                     " (install fonts-kouzan-mouhitsu)");
        }
        family_ = QFontDatabase::applicationFontFamilies(id).value(0);
    }

    // `text` in `ink`, its outline scaled to fill `box`.
    GlyphMark glyph(const char16_t* text, QRect box, Ink ink, GlyphStyle style) const {
        QFont font(family_);
        font.setPixelSize(400);
        QPainterPath path;
        path.addText(0, 0, font, QString::fromUtf16(text));
        return {ink, style.coverage,
                fitInto(path.boundingRect(), QRectF(box), style.widen).map(path)};
    }

private:
    QString family_;
};

// The outlines as the file keeps them, so the generator's pictures are drawn
// from exactly what the game reads.
FaceGlyphs asKept(const FaceGlyphs& glyphs) {
    std::optional<FaceGlyphs> kept = readGlyphs(writeGlyphs(glyphs));
    if (!kept) throw std::runtime_error("the glyph outlines do not read back");
    return *kept;
}

} // namespace

FaceGlyphs captureGlyphs() {
    const BrushFont font;
    FaceGlyphs glyphs;
    // A numeral in the upper half over the red sign for ten thousand below it;
    // both are widened a little so they fill the face across like a brush would.
    for (int count = 1; count <= 9; ++count) {
        glyphs[static_cast<std::size_t>(count)] = {
            font.glyph(kNumerals[static_cast<std::size_t>(count - 1)], QRect(5, 7, 38, 19),
                       Ink::Black, {0.42, 1.5}),
            font.glyph(u"萬", QRect(4, 28, 40, 25), Ink::Red, {0.5, 1.5})};
    }
    for (std::size_t i = 0; i < kGlyphFaces.size(); ++i) {
        const GlyphFace& face = kGlyphFaces[i];
        glyphs[28 + i] = {
            font.glyph(face.glyph, QRect(4, 7, 40, 46), face.ink, {face.coverage, 1.1})};
    }
    return asKept(glyphs);
}

} // namespace kolvash::artgen
