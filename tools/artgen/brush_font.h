// The brush font the glyphs come from, read from the system's font files
// when the generator runs.
#pragma once

#include "glyphs.h"

namespace kolvash::artgen {

// The glyph outlines of every face, fitted into their boxes on the tile.
// Throws when the font is not installed.
FaceGlyphs captureGlyphs();

} // namespace kolvash::artgen
