/*
 * Measures how colours look and how far apart they are. 8-bit sRGB channels are first turned into
 * linear light, since the luminance weights, the vision matrices and the XYZ conversion all work
 * on linear values. Simulated colours are then encoded back to 8 bits, so their results can go
 * straight into the contrast or difference functions. The difference goes on from XYZ to CIELAB
 * and ends in one formula, which can also be given CIELAB values directly. Alpha plays no part in
 * the measurements.
 */
#include "colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kolvash::ui::test {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

double linear(int channel) {
    // The curve is straight near black: channels 0 to 10 are divided by 12.92, and 11 (0.0431) is
    // the first to take the power.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double c) {
    // A matrix can give values outside 0..1: yellow under deuteranopia has red 0.367322 + 0.860646
    // = 1.227968, which becomes 255 here.
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(v * 255));
}

Vec linearRgb(QRgb rgb) {
    return {linear(qRed(rgb)), linear(qGreen(rgb)), linear(qBlue(rgb))};
}

Vec times(const Matrix& m, const Vec& v) {
    Vec out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

Vec lab(QRgb rgb) {
    constexpr Matrix toXyz = {{{0.4124564, 0.3575761, 0.1804375},
                               {0.2126729, 0.7151522, 0.0721750},
                               {0.0193339, 0.1191920, 0.9503041}}};
    const Vec xyz = times(toXyz, linearRgb(rgb));
    const Vec white = {0.95047, 1.0, 1.08883};
    auto f = [](double t) {
        // The straight part keeps the cube root from growing too steep near zero. Black gives
        // 16/116 for all three, so L* is 0.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Takes b before a, as atan2 does, and gives degrees from 0 to 360: a = 0, b = -1 gives -90, hence
// 270. A grey has no hue and gets 0.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

} // namespace

const char* visionName(Vision vision) {
    switch (vision) {
    case Vision::greyscale:
        return "greyscale";
    case Vision::protanopia:
        return "protanopia";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::tritanopia:
        return "tritanopia";
    case Vision::normal:
        break;
    }
    return "normal";
}

double relativeLuminance(QRgb rgb) {
    const Vec c = linearRgb(rgb);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Normal vision returns the colour with its alpha untouched; the others return an opaque one.
QRgb seenWith(Vision vision, QRgb rgb) {
    if (vision == Vision::normal) return rgb;
    if (vision == Vision::greyscale) {
        const int grey = encoded(relativeLuminance(rgb));
        return qRgb(grey, grey, grey);
    }
    const Matrix& m = vision == Vision::protanopia     ? kProtanopia
                      : vision == Vision::deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
    const Vec seen = times(m, linearRgb(rgb));
    return qRgb(encoded(seen[0]), encoded(seen[1]), encoded(seen[2]));
}

double ciede2000(QRgb first, QRgb second) {
    return ciede2000Lab(lab(first), lab(second));
}

// Sharma, Wu and Dalal's statement of the formula, with kL = kC = kH = 1.
double ciede2000Lab(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a* for dull colours: g is 0.5 at zero chroma and nears 0 as the chroma grows.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double cp1 = std::hypot(a1, p[2]), cp2 = std::hypot(a2, q[2]);
    const double h1 = hueAngle(p[2], a1), h2 = hueAngle(q[2], a2);
    // Goes the short way round the hue circle: from 350 to 10 the difference is -340 + 360 = 20.
    // It stays 0 when either colour is grey.
    double dh = 0;
    if (cp1 * cp2 != 0)
        dh = std::abs(h2 - h1) <= 180 ? h2 - h1 : (h2 <= h1 ? h2 - h1 + 360 : h2 - h1 - 360);
    const double dL = q[0] - p[0], dC = cp2 - cp1;
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (p[0] + q[0]) / 2, cpMean = (cp1 + cp2) / 2;
    // The mean must lie on the shorter arc too: 350 and 10 give (360 - 360) / 2 = 0, not 180. With
    // a grey, whose hue is 0, the sum is the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0)
        hMean = std::abs(h1 - h2) <= 180
                    ? (h1 + h2) / 2
                    : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cpMean, sH = 1 + 0.015 * cpMean * t;
    const double cp7 = std::pow(cpMean, 7);
    // Ties the chroma and hue terms together, most strongly for mean hues near 275, the blues, and
    // fades out away from them.
    const double rT = -2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7))) *
                      std::sin(radians(60 * std::exp(-std::pow((hMean - 275) / 25, 2))));
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

} // namespace kolvash::ui::test
