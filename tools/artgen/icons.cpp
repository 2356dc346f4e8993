// The sun and the speech balloon. Both are drawn pixel by pixel from simple
// shapes sampled at pixel centres, then given black or grey outlines.
#include "icons.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace kolvash::artgen {

const std::array<QRgb, 16> kVgaPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

IconImage::IconImage(int s)
    : size(s), colour(static_cast<std::size_t>(s * s), kBlack),
      opaque(static_cast<std::size_t>(s * s), false) {}

void IconImage::set(int x, int y, std::uint8_t c) {
    colour[static_cast<std::size_t>(y * size + x)] = c;
    opaque[static_cast<std::size_t>(y * size + x)] = true;
}

QImage IconImage::toImage() const {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.setPixel(x, y, isOpaque(x, y) ? (0xFF000000 | kVgaPalette[at(x, y)]) : 0u);
        }
    }
    return image;
}

namespace {

using Shape = std::function<bool(double, double)>; // tested at points in icon pixels

bool inside(const Shape& shape, int size, double px, double py) {
    return px >= 0 && py >= 0 && px < size && py < size && shape(px, py);
}

// True when the point is in the shape and the point one icon pixel away in
// one of the four directions is not: a rim one pixel wide at every scale.
bool onRim(const Shape& shape, int size, double px, double py) {
    if (!inside(shape, size, px, py)) return false;
    return !inside(shape, size, px - 1, py) || !inside(shape, size, px + 1, py) ||
           !inside(shape, size, px, py - 1) || !inside(shape, size, px, py + 1);
}

// Which side of the line from a to b the point p lies on.
double side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

struct SunShape {
    double centre;
    double radius;
    double rayTip;
    double rayHalfAngle; // radians, half the ray's width seen from the centre
};

SunShape sunShape(int size) {
    if (size == 16) return {8.0, 4.4, 7.9, 0.36};
    return {16.0, 8.6, 15.8, 0.34};
}

double rayAngle(int k) {
    return std::numbers::pi / 8 + k * std::numbers::pi / 4;
}

struct RayTriangle {
    double ax, ay, bx, by, tx, ty;
};

// The eight rays' triangles, worked out once for each size of sun.
const std::array<RayTriangle, 8>& rayTriangles(const SunShape& s) {
    static std::array<RayTriangle, 8> small{}, large{};
    static bool made[2] = {};
    const bool isLarge = s.centre > 8;
    std::array<RayTriangle, 8>& rays = isLarge ? large : small;
    if (made[isLarge]) return rays;
    for (int k = 0; k < 8; ++k) {
        const double a = rayAngle(k);
        const double r = s.radius - 0.5;
        rays[static_cast<std::size_t>(k)] = {s.centre + r * std::cos(a - s.rayHalfAngle),
                                             s.centre + r * std::sin(a - s.rayHalfAngle),
                                             s.centre + r * std::cos(a + s.rayHalfAngle),
                                             s.centre + r * std::sin(a + s.rayHalfAngle),
                                             s.centre + s.rayTip * std::cos(a),
                                             s.centre + s.rayTip * std::sin(a)};
    }
    made[isLarge] = true;
    return rays;
}

// The index of the ray the point lies in, or -1.
int rayAt(const SunShape& s, double px, double py) {
    const std::array<RayTriangle, 8>& rays = rayTriangles(s);
    for (int k = 0; k < 8; ++k) {
        const RayTriangle& t = rays[static_cast<std::size_t>(k)];
        const double s1 = side(t.ax, t.ay, t.bx, t.by, px, py);
        const double s2 = side(t.bx, t.by, t.tx, t.ty, px, py);
        const double s3 = side(t.tx, t.ty, t.ax, t.ay, px, py);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return k;
    }
    return -1;
}

// The half of a ray that faces the lower right is in the shade.
std::uint8_t rayInk(const SunShape& s, int k, double px, double py) {
    const double a = rayAngle(k);
    const double dx = px - s.centre;
    const double dy = py - s.centre;
    const double along = dx * std::cos(a) + dy * std::sin(a);
    const double offX = dx - along * std::cos(a);
    const double offY = dy - along * std::sin(a);
    return offX + offY > 0 ? kOlive : kYellow;
}

std::uint8_t discInk(const SunShape& s, int size, double px, double py) {
    const double d = std::hypot(px - s.centre, py - s.centre);
    const double shift = s.radius * 0.35;
    const bool shaded = std::hypot(px - s.centre + shift, py - s.centre + shift) > s.radius * 1.02;
    if (size == 32 && d > s.radius - 2.2) return kWhite;
    if (size == 16) {
        // A few white dots along the upper left stand in for the ring.
        const int x = static_cast<int>(px), y = static_cast<int>(py);
        if ((x == 5 && y == 8) || (x == 6 && y == 6) || (x == 8 && y == 5)) return kWhite;
    }
    return shaded ? kOlive : kYellow;
}

} // namespace

std::optional<std::uint8_t> sunColourAt(int size, double px, double py) {
    const SunShape s = sunShape(size);
    auto disc = [s](double x, double y) {
        return std::hypot(x - s.centre, y - s.centre) <= s.radius;
    };
    Shape figure = [s, disc](double x, double y) { return disc(x, y) || rayAt(s, x, y) >= 0; };
    if (!inside(figure, size, px, py)) return std::nullopt;
    // The small sun's rays are too thin to outline.
    const bool outlined = size == 32 || disc(px, py);
    if ((outlined && onRim(figure, size, px, py)) || onRim(disc, size, px, py)) return kBlack;
    return disc(px, py) ? discInk(s, size, px, py) : rayInk(s, rayAt(s, px, py), px, py);
}

IconImage drawSun(int size) {
    IconImage icon(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (const auto c = sunColourAt(size, x + 0.5, y + 0.5)) icon.set(x, y, *c);
        }
    }
    return icon;
}

} // namespace kolvash::artgen
