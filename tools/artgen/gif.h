#pragma once

#include <string>

#include "canvas.h"

namespace kolvash::artgen {

// Writes a tile as GIF89a: one image, a global colour table of 8 entries
// (0 the transparent key, 1 black, 2 gold, 3 light grey, 4 `face`, 5 to 7
// the marks' colours in ink order, unused entries black) and a graphic
// control extension declaring entry 0 transparent. Throws on failure.
void writeTileGif(const Canvas& tile, QRgb face, const std::string& path);

} // namespace kolvash::artgen
