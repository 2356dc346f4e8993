#include "tile.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "faces.h"

namespace kolvash::artgen {
namespace {

// The frame's black lines: `line` tile pixels wide, and the gold back of the
// edge narrowed by as much as the outer black line grows.
struct FrameLines {
    double line;
};

FrameLines linesOf(Frame frame) {
    return {frame == Frame::strong ? 2.0 : 1.0};
}

// Right band, counted outward from the face: 4 light grey, 3 gold, 1 black.
Ink bandInk(double out, FrameLines f) {
    if (out < 4) return Ink::Grey;
    return out < 8 - f.line ? Ink::Gold : Ink::Black;
}

// The edge region (outside the face) at the point (u, v) in tile pixels. The
// diagonals run through the pixel centres of the stored picture, so at scale
// 1 they are its one-pixel stairs and drawn larger they are straight.
Ink edgeInk(double u, double v, FrameLines f) {
    const double half = f.line / 2;
    if (u >= kTileWidth || v >= kTileHeight) return Ink::Clear;
    if (v < kFaceHeight) {
        const double d = v - u + 47;
        if (d < -0.5) return Ink::Clear;
        return d < f.line - 0.5 ? Ink::Black : bandInk(u - kFaceWidth, f);
    }
    const double left = u - v + 59;
    if (left < -0.5) return Ink::Clear;
    if (left < f.line - 0.5) return Ink::Black;
    if (u >= kFaceWidth) {
        const double between = (u - kFaceWidth) - (v - kFaceHeight);
        if (between >= -half && between < half) return Ink::Black;
        if (between > 0) return bandInk(u - kFaceWidth, f);
    }
    return bandInk(v - kFaceHeight, f);
}

Ink faceInk(double u, double v, FrameLines f) {
    const bool inside =
        u >= f.line && v >= f.line && u < kFaceWidth - f.line && v < kFaceHeight - f.line;
    return inside ? Ink::Face : Ink::Black;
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

Canvas tileCanvas(double scale) {
    return Canvas(static_cast<int>(std::lround(kTileWidth * scale)),
                  static_cast<int>(std::lround(kTileHeight * scale)), Ink::Clear);
}

Canvas blankTile(double scale, Frame frame) {
    Canvas tile = tileCanvas(scale);
    const FrameLines f = linesOf(frame);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const double u = (x + 0.5) / scale, v = (y + 0.5) / scale;
            const bool onFace = u < kFaceWidth && v < kFaceHeight;
            tile.set(x, y, onFace ? faceInk(u, v, f) : edgeInk(u, v, f));
        }
    }
    return tile;
}

Canvas drawTile(int index, const FaceGlyphs& glyphs, double scale, Frame frame) {
    Canvas tile = blankTile(scale, frame);
    drawFace(tile, index, glyphs, scale, frame == Frame::strong);
    if (scale == 1.0 && frame == Frame::thin) checkMarks(tile, index);
    return tile;
}

} // namespace kolvash::artgen
