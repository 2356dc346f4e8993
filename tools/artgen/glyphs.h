// The brush glyphs of the numerals, winds and dragons, kept as outlines in
// the tile's own pixel coordinates. The generator takes them from the brush
// font once and writes them out; the game draws them from that file at any
// scale and never needs the font.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QPainterPath>

#include "canvas.h"
#include "layout.h"

namespace kolvash::artgen {

struct GlyphMark {
    Ink ink = Ink::Black;
    double coverage = 0.5; // a pixel is inked when the glyph covers this much of it
    QPainterPath outline;  // in the pixels of the 56 x 68 tile
};

// The glyphs of each picture index, drawn in this order; empty for the
// coins, the bamboo and the white dragon.
using FaceGlyphs = std::array<std::vector<GlyphMark>, kolvash::kKinds>;

// The outlines as text, one element a line, coordinates rounded to a
// millionth of a pixel so that every build reads them back the same.
QByteArray writeGlyphs(const FaceGlyphs& glyphs);
// Nothing when the text is not what writeGlyphs() writes.
std::optional<FaceGlyphs> readGlyphs(QByteArrayView text);

// Inks the glyph on a canvas drawn at `scale` canvas pixels per tile pixel.
void drawGlyph(Canvas& canvas, const GlyphMark& glyph, double scale);

} // namespace kolvash::artgen
