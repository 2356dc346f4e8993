// The tile picture: a 56 x 68 frame with the 48 x 60 face at its top left and
// the tile's edge seen 8 pixels to the right and 8 pixels down.
#pragma once

#include "canvas.h"
#include "glyphs.h"
#include "layout.h"

namespace kolvash::artgen {

using kolvash::kKinds;
using kolvash::kTileHeight;
using kolvash::kTileWidth;
constexpr int kFaceWidth = kolvash::kCellWidth;
constexpr int kFaceHeight = kolvash::kCellHeight;

// Marks keep 3 pixels of face colour clear of the outline at the sides and 6
// at the top and bottom, so they lie in this box.
constexpr int kMarkLeft = 4;
constexpr int kMarkRight = 43;
constexpr int kMarkTop = 7;
constexpr int kMarkBottom = 52;

// How wide the black lines of the frame are, in tile pixels: the stored
// pictures' one pixel, or the strong outline of the high-contrast look.
enum class Frame : std::uint8_t { thin, strong };

// A canvas of `scale` pixels for each pixel of the tile: round(56 * scale)
// x round(68 * scale).
Canvas tileCanvas(double scale);

// A tile with its frame drawn and the inside of the face filled with Ink::Face.
Canvas blankTile(double scale = 1.0, Frame frame = Frame::thin);

// The tile of picture index 0..33 (kind - 1) with its marks drawn. At scale 1
// with the thin frame it throws when a mark strays outside the mark box.
Canvas drawTile(int index, const FaceGlyphs& glyphs, double scale = 1.0, Frame frame = Frame::thin);

} // namespace kolvash::artgen
