// The face table in kind order.
#include "faces.h"

namespace kolvash::artgen {

void drawFace(Canvas& tile, int index, const FaceGlyphs& glyphs, double scale, bool bold,
              bool painted) {
    if (index >= 10 && index <= 18) return drawCircles(tile, index - 9, {scale, bold});
    if (index == 19 && !painted) return;
    if (index >= 19 && index <= 27) return drawBamboo(tile, index - 18, scale);
    if (!painted) return;
    // The white dragon has no glyphs: a plain face.
    for (const GlyphMark& glyph : glyphs[static_cast<std::size_t>(index)])
        drawGlyph(tile, glyph, scale);
}

} // namespace kolvash::artgen
