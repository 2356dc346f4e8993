/*
 * Turns inks into RGB values and draws on canvases with clipping: fillRect() goes through plot(),
 * which tests the bounds before the unchecked set(), so a shape may hang over the edge.
 */
#include "canvas.h"

namespace kolvash::artgen {

// The values leave the alpha byte zero, so image pixels must have theirs masked off before a
// comparison, as paintOnto() does.
QRgb inkRgb(Ink ink, QRgb face) {
    switch (ink) {
    case Ink::Clear:
        return kClearKey;
    case Ink::Black:
        return 0x000000;
    case Ink::Gold:
        return 0xD5AF00;
    case Ink::Grey:
        return 0xDFDFDF;
    case Ink::Face:
        return face;
    case Ink::Red:
        return 0xF00000;
    case Ink::DarkRed:
        return 0xBF0000;
    case Ink::Blue:
        return 0x0000BF;
    case Ink::Green:
        return 0x007F00;
    case Ink::Purple:
        return 0x3F003F;
    }
    return 0x000000;
}

Canvas::Canvas(int width, int height, Ink fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

void Canvas::plot(int x, int y, Ink ink) {
    if (contains(x, y)) set(x, y, ink);
}

void Canvas::fillRect(int x, int y, int w, int h, Ink ink) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) plot(col, row, ink);
    }
}

} // namespace kolvash::artgen
