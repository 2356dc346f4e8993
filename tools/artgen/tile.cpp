#include "tile.h"

#include <stdexcept>
#include <string>

#include "faces.h"

namespace kolvash::artgen {
namespace {

// Right band, counted outward from the face: 4 light grey, 3 gold, 1 black.
Ink rightBandInk(int x) {
    if (x <= 51) return Ink::Grey;
    return x <= 54 ? Ink::Gold : Ink::Black;
}

Ink bottomBandInk(int y) {
    if (y <= 63) return Ink::Grey;
    return y <= 66 ? Ink::Gold : Ink::Black;
}

// The pixel of the edge region (outside the face) at (x, y).
Ink edgeInk(int x, int y) {
    if (y < kFaceHeight) {
        if (y < x - 47) return Ink::Clear;
        return y == x - 47 ? Ink::Black : rightBandInk(x);
    }
    if (x < y - 59) return Ink::Clear;
    if (x == y - 59) return Ink::Black;
    if (x >= kFaceWidth && x - 48 == y - 60) return Ink::Black;
    if (x >= kFaceWidth && x - 48 > y - 60) return rightBandInk(x);
    return bottomBandInk(y);
}

void checkMarks(const Canvas& tile, int index) {
    for (int y = 1; y < kFaceHeight - 1; ++y) {
        for (int x = 1; x < kFaceWidth - 1; ++x) {
            bool inBox = x >= kMarkLeft && x <= kMarkRight && y >= kMarkTop && y <= kMarkBottom;
            if (!inBox && tile.at(x, y) != Ink::Face) {
                throw std::runtime_error("mark outside the mark box on face " +
                                         std::to_string(index) + " at " + std::to_string(x) + "," +
                                         std::to_string(y));
            }
        }
    }
}

} // namespace

Canvas blankTile() {
    Canvas tile(kTileWidth, kTileHeight, Ink::Clear);
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            if (x >= kFaceWidth || y >= kFaceHeight) tile.set(x, y, edgeInk(x, y));
        }
    }
    tile.fillRect(0, 0, kFaceWidth, kFaceHeight, Ink::Black);
    tile.fillRect(1, 1, kFaceWidth - 2, kFaceHeight - 2, Ink::Face);
    return tile;
}

Canvas drawTile(int index, const BrushFont& font) {
    Canvas tile = blankTile();
    drawFace(tile, index, font);
    checkMarks(tile, index);
    return tile;
}

} // namespace kolvash::artgen
