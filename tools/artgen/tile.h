// The tile picture: a 56 x 68 frame with the 48 x 60 face at its top left and
// the tile's edge seen 8 pixels to the right and 8 pixels down.
#pragma once

#include "canvas.h"
#include "layout.h"

namespace kolvash::artgen {

class BrushFont;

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

// A tile with its frame drawn and the inside of the face filled with Ink::Face.
Canvas blankTile();

// The tile of picture index 0..33 (kind - 1) with its marks drawn. Throws when
// a mark strays outside the mark box.
Canvas drawTile(int index, const BrushFont& font);

} // namespace kolvash::artgen
