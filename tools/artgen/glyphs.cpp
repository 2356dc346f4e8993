/*
 * Converts glyph outlines to text and back, and inks them onto a canvas. Reading walks the lines
 * with one glyph under construction and up to two waiting curve points, and gives up on the first
 * line that does not fit. Drawing fills the outline with antialiasing on a scratch image, so that
 * alpha measures how much of each pixel is covered, then inks the pixels that pass the glyph's own
 * threshold.
 */
#include "glyphs.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <QImage>
#include <QList>
#include <QPainter>

namespace kolvash::artgen {
namespace {

// Rounds to the precision the file keeps, so that the generator draws the
// very outlines the game reads back.
double kept(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return std::stod(buffer);
}

QByteArray number(double v) {
    return QByteArray::number(kept(v), 'f', 6);
}

// Qt stores a cubic curve as one CurveTo element and two CurveToData elements, so each curve
// becomes a c line followed by two d lines.
char elementLetter(QPainterPath::ElementType type) {
    switch (type) {
    case QPainterPath::MoveToElement:
        return 'm';
    case QPainterPath::LineToElement:
        return 'l';
    case QPainterPath::CurveToElement:
        return 'c';
    case QPainterPath::CurveToDataElement:
        break;
    }
    return 'd';
}

// Which pixels the glyph covers at least `coverage` of, with a border of
// one uncovered pixel all round.
std::vector<std::uint8_t> covered(const QImage& mask, double coverage) {
    const int w = mask.width(), h = mask.height(), stride = w + 2;
    // The border lets inkCoverage() look at all eight neighbours without bounds checks. With a
    // width of 56 the stride is 58, and pixel (0, 0) sits at index 59. A coverage of 0.5 takes
    // alpha 128 (0.502) and refuses 127 (0.498).
    std::vector<std::uint8_t> on(static_cast<std::size_t>(stride * (h + 2)));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        std::uint8_t* out = on.data() + (y + 1) * stride + 1;
        for (int x = 0; x < w; ++x) out[x] = qAlpha(row[x]) / 255.0 >= coverage;
    }
    return on;
}

// Inks the covered pixels, leaving out specks with no inked neighbour.
void inkCoverage(Canvas& canvas, const QImage& mask, Ink ink, double coverage) {
    // The canvas and the mask must have the same size, because the stride is worked out from the
    // canvas here and from the mask in covered(). Neighbours are judged on the coverage, not on
    // what is already inked, so the scan order does not matter.
    const std::vector<std::uint8_t> on = covered(mask, coverage);
    const int w = canvas.width(), h = canvas.height(), stride = w + 2;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = on.data() + (y + 1) * stride + 1;
        for (int x = 0; x < w; ++x, ++p) {
            if (!*p) continue;
            const bool neighbour = p[-stride - 1] || p[-stride] || p[-stride + 1] || p[-1] ||
                                   p[1] || p[stride - 1] || p[stride] || p[stride + 1];
            if (neighbour) canvas.set(x, y, ink);
        }
    }
}

// Glyphs are drawn in black or a mark colour.
bool markInk(int ink) {
    return ink == static_cast<int>(Ink::Black) ||
           (ink > static_cast<int>(Ink::Face) && ink <= static_cast<int>(Ink::Purple));
}

// One glyph's header line: "glyph INDEX INK COVERAGE FILLRULE".
std::optional<GlyphMark> readHeader(const QList<QByteArray>& words, int& index) {
    if (words.size() != 5 || words[0] != "glyph") return std::nullopt;
    bool ok[4] = {};
    index = words[1].toInt(&ok[0]);
    const int ink = words[2].toInt(&ok[1]);
    GlyphMark glyph;
    glyph.coverage = words[3].toDouble(&ok[2]);
    const int rule = words[4].toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || index < 0 || index >= kolvash::kKinds ||
        !markInk(ink) || (rule != 0 && rule != 1))
        return std::nullopt;
    glyph.ink = static_cast<Ink>(ink);
    glyph.outline.setFillRule(rule ? Qt::WindingFill : Qt::OddEvenFill);
    return glyph;
}

// Adds one element line, "m|l|c|d X Y", to the outline; false when it is not one.
bool readElement(const QList<QByteArray>& words, QPainterPath& path, std::vector<QPointF>& curve) {
    if (words.size() != 3 || words[0].size() != 1) return false;
    bool okX = false, okY = false;
    const QPointF p(words[1].toDouble(&okX), words[2].toDouble(&okY));
    if (!okX || !okY) return false;
    const char letter = words[0][0];
    // Once a curve is open, only d lines may follow until its third point arrives; the three
    // points are the two control points and the end.
    if (letter != 'd' && !curve.empty()) return false;
    if (letter == 'm')
        path.moveTo(p);
    else if (letter == 'l')
        path.lineTo(p);
    else if (letter == 'c' || letter == 'd')
        curve.push_back(p);
    else
        return false;
    if (curve.size() == 3) {
        path.cubicTo(curve[0], curve[1], curve[2]);
        curve.clear();
    }
    return true;
}

} // namespace

QByteArray writeGlyphs(const FaceGlyphs& glyphs) {
    QByteArray text;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        for (const GlyphMark& glyph : glyphs[index]) {
            text += "glyph " + QByteArray::number(static_cast<int>(index)) + ' ' +
                    QByteArray::number(static_cast<int>(glyph.ink)) + ' ' +
                    QByteArray::number(glyph.coverage, 'f', 2) + ' ' +
                    (glyph.outline.fillRule() == Qt::WindingFill ? "1" : "0") + '\n';
            for (int i = 0; i < glyph.outline.elementCount(); ++i) {
                const QPainterPath::Element e = glyph.outline.elementAt(i);
                // The brackets matter: a char plus a char is integer addition, so without them 'm'
                // and the space would first add up to 141.
                text += elementLetter(e.type) + (' ' + number(e.x)) + ' ' + number(e.y) + '\n';
            }
        }
    }
    return text;
}

std::optional<FaceGlyphs> readGlyphs(QByteArrayView text) {
    FaceGlyphs glyphs;
    std::optional<GlyphMark> glyph;
    int index = 0;
    std::vector<QPointF> curve;
    // Runs at each new header and at the end of the text. It must come before readHeader(), which
    // overwrites index while the finished glyph still belongs under the old one. False means that
    // a curve was cut short.
    auto finish = [&] {
        if (glyph) glyphs[static_cast<std::size_t>(index)].push_back(*glyph);
        return curve.empty();
    };
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "glyph") {
            if (!finish()) return std::nullopt;
            glyph = readHeader(words, index);
            if (!glyph) return std::nullopt;
        } else if (!glyph || !readElement(words, glyph->outline, curve)) {
            return std::nullopt;
        }
    }
    if (!finish()) return std::nullopt;
    return glyphs;
}

void drawGlyph(Canvas& canvas, const GlyphMark& glyph, double scale) {
    QImage mask(canvas.width(), canvas.height(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Only alpha is read from the mask, so the black fill does not decide the ink.
    painter.fillPath(glyph.outline, Qt::black);
    painter.end();
    inkCoverage(canvas, mask, glyph.ink, glyph.coverage);
}

} // namespace kolvash::artgen
