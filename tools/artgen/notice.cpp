// The notice picture: a white speech balloon with a blue letter i, its rim
// grey at the upper left and black at the lower right, and a grey shadow
// falling to the lower right.
#include <cmath>
#include <functional>
#include <span>

#include "icons.h"

namespace kolvash::artgen {
namespace {

struct BalloonShape {
    double cx, cy, rx, ry;      // the balloon's ellipse
    double tailLeft, tailRight; // where the tail leaves the ellipse's bottom
    double tailX, tailY;        // the tail's tip
    int shadow;                 // how far the shadow falls right and down
};

BalloonShape balloonShape(int size) {
    if (size == 16) return {7.0, 6.5, 6.6, 5.6, 3.5, 9.0, 4.5, 14.8, 1};
    return {14.5, 12.5, 13.6, 11.0, 8.0, 18.0, 9.5, 29.8, 2};
}

bool inBalloon(const BalloonShape& b, double px, double py) {
    const double ex = (px - b.cx) / b.rx;
    const double ey = (py - b.cy) / b.ry;
    if (ex * ex + ey * ey <= 1.0) return true;
    if (py < b.cy || py > b.tailY) return false;
    // The tail: a triangle from the bottom of the ellipse down to its tip.
    const double t = (py - (b.cy + b.ry * 0.8)) / (b.tailY - (b.cy + b.ry * 0.8));
    if (t < 0) return false;
    const double left = b.tailLeft + (b.tailX - b.tailLeft) * t;
    const double right = b.tailRight + (b.tailX - b.tailRight) * t;
    return px >= left && px <= right;
}

bool at(const BalloonShape& b, int size, double px, double py) {
    return px >= 0 && py >= 0 && px < size && py < size && inBalloon(b, px, py);
}

// A rim point faces the upper left when its outside neighbours lie there.
int facing(const BalloonShape& b, int size, double x, double y) {
    int sum = 0;
    if (!at(b, size, x - 1, y)) --sum;
    if (!at(b, size, x, y - 1)) --sum;
    if (!at(b, size, x + 1, y)) ++sum;
    if (!at(b, size, x, y + 1)) ++sum;
    return sum;
}

bool rim(const BalloonShape& b, int size, double x, double y) {
    return at(b, size, x, y) && (!at(b, size, x - 1, y) || !at(b, size, x + 1, y) ||
                                 !at(b, size, x, y - 1) || !at(b, size, x, y + 1));
}

std::uint8_t balloonInk(const BalloonShape& b, int size, double x, double y) {
    if (rim(b, size, x, y)) return facing(b, size, x, y) < 0 ? kGrey : kBlack;
    const bool besideLightRim = (rim(b, size, x - 1, y) && facing(b, size, x - 1, y) < 0) ||
                                (rim(b, size, x, y - 1) && facing(b, size, x, y - 1) < 0);
    return besideLightRim ? kSilver : kWhite;
}

struct Block {
    int x, y, w, h;
};

// The letter i in blocks of whole icon pixels.
bool onLetterI(int size, double px, double py) {
    static constexpr Block small[] = {{6, 2, 2, 2}, {6, 5, 2, 5}, {5, 5, 1, 1}, {5, 10, 4, 1}};
    static constexpr Block large[] = {{13, 4, 3, 3}, {12, 9, 4, 1}, {13, 10, 3, 9}, {11, 19, 7, 2}};
    for (const Block& r :
         size == 16 ? std::span<const Block>(small) : std::span<const Block>(large)) {
        if (px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h) return true;
    }
    return false;
}

} // namespace

std::optional<std::uint8_t> noticeColourAt(int size, double px, double py) {
    const BalloonShape b = balloonShape(size);
    if (onLetterI(size, px, py)) return kBlue;
    if (at(b, size, px, py)) return balloonInk(b, size, px, py);
    if (at(b, size, px - b.shadow, py - b.shadow)) return kGrey;
    return std::nullopt;
}

IconImage drawNotice(int size) {
    IconImage icon(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (const auto c = noticeColourAt(size, x + 0.5, y + 0.5)) icon.set(x, y, *c);
        }
    }
    return icon;
}

} // namespace kolvash::artgen
