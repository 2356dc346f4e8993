// Bamboo: hollow jointed sticks for the bamboo 2 to 9. A stick is a 6 pixel
// wide outline with rounded ends; every joint is a line across it with a
// knot sticking out one pixel on either side.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "faces.h"

namespace kolvash::artgen {
namespace {

constexpr int kStickWidth = 6;

struct Stick {
    int left; // left outline column at the stick's top
    int top;
    int length;
    Ink ink;
    int lean = 0; // how far the bottom lies to the right of the top
};

// Horizontal offset of row `row` (0 at the top) of a leaning stick.
int leanShift(const Stick& stick, int row) {
    if (stick.lean == 0 || stick.length < 2) return 0;
    double t = static_cast<double>(row) / (stick.length - 1);
    return static_cast<int>(std::lround(t * stick.lean));
}

// The joints split a stick into two or three sections; a joint is a knot
// row with the knots sticking out, doubled by a ring just below it.
bool isJoint(const Stick& stick, int row) {
    const int sections = stick.length >= 18 ? 3 : 2;
    for (int j = 1; j < sections; ++j) {
        if (row == (stick.length - 1) * j / sections) return true;
    }
    return false;
}

bool isRing(const Stick& stick, int row) {
    return row > 0 && isJoint(stick, row - 1);
}

bool isEnd(const Stick& stick, int row) {
    return row == 0 || row == stick.length - 1;
}

bool isStructural(const Stick& stick, int row) {
    return isEnd(stick, row) || isJoint(stick, row) || isRing(stick, row);
}

// How far the stick's sides come in at `at` rows down: nothing in the
// pixels of the stored tile; drawn larger, the sections narrow gently
// between the joints, as a stalk does.
double waist(const Stick& stick, double at, double scale) {
    const int row = static_cast<int>(at);
    if (scale == 1.0 || isStructural(stick, row)) return 0;
    int before = row, after = row;
    while (!isStructural(stick, before)) --before;
    while (!isStructural(stick, after)) ++after;
    const double along = (at - (before + 1)) / (after - (before + 1));
    return 0.45 * std::sqrt(std::sin(std::numbers::pi * along));
}

// The column (0 the left outline, kStickWidth - 1 the right) a point at
// `across` tile pixels from the stick's top left lies in, `at` rows down.
double columnAt(const Stick& stick, double across, double at, double scale) {
    const int row = static_cast<int>(at);
    if (scale == 1.0) return across - leanShift(stick, row);
    if (stick.lean == 0 || stick.length < 2) return across;
    const double t = std::clamp((at - 0.5) / (stick.length - 1), 0.0, 1.0);
    return across - t * stick.lean;
}

bool inStickRow(const Stick& stick, int row, double h, double in) {
    const int c = static_cast<int>(std::floor(h));
    if (isEnd(stick, row)) return c >= 1 && c <= kStickWidth - 2;
    if (isJoint(stick, row)) return c >= -1 && c <= kStickWidth;
    if (isRing(stick, row)) return c >= 0 && c <= kStickWidth - 1;
    return std::floor(h - in) == 0 || std::floor(h + in) == kStickWidth - 1;
}

// Drawn larger, the ends and the joints are rings round the stalk seen a
// little from above: they sag towards the middle of the stick.
double sag(double h, double scale) {
    if (scale == 1.0) return 0;
    const double off = (h - kStickWidth / 2.0) / (kStickWidth / 2.0 + 0.5);
    return std::max(0.0, 0.3 * (1 - off * off));
}

// One canvas row of a stick drawn larger: where it lies along the stick and
// how far its sides come in there.
struct AlongStick {
    double at;
    int plainRow;
    double in;
};

bool inStick(const Stick& stick, double across, const AlongStick& along, double scale) {
    const double h = columnAt(stick, across, along.at, scale);
    const double sagged = along.at - sag(h, scale);
    if (sagged < 0) return false;
    const int row = static_cast<int>(sagged);
    if (isStructural(stick, row)) return inStickRow(stick, row, h, 0);
    if (row != along.plainRow && isStructural(stick, along.plainRow)) return false;
    return inStickRow(stick, row, h, along.in);
}

// Sampled at the canvas pixels' centres over the stick's box.
void drawStick(Canvas& tile, const Stick& stick, double scale) {
    const int x0 = static_cast<int>(std::floor((stick.left + std::min(0, stick.lean) - 1) * scale));
    const int x1 = static_cast<int>(
        std::ceil((stick.left + std::max(0, stick.lean) + kStickWidth + 1) * scale));
    const int y0 = static_cast<int>(std::floor(stick.top * scale));
    const int y1 = static_cast<int>(std::ceil((stick.top + stick.length) * scale));
    for (int y = y0; y < y1; ++y) {
        const double at = (y + 0.5) / scale - stick.top;
        if (at < 0 || at >= stick.length) continue;
        const AlongStick along{at, static_cast<int>(at), waist(stick, at, scale)};
        for (int x = x0; x < x1; ++x) {
            if (inStick(stick, (x + 0.5) / scale - stick.left, along, scale))
                tile.plot(x, y, stick.ink);
        }
    }
}

void stickRowOf(Canvas& tile, std::initializer_list<int> lefts, int top, int length, Ink ink,
                double scale) {
    for (int left : lefts) drawStick(tile, {left, top, length, ink}, scale);
}

// Bamboo 8: in each row the outer sticks stand upright and the inner two
// lean together, meeting at the top in the upper row, at the bottom below.
void bambooEight(Canvas& tile, double scale) {
    for (int top : {7, 32}) {
        const bool upper = top == 7;
        stickRowOf(tile, {5, 37}, top, 21, Ink::Green, scale);
        drawStick(tile, {upper ? 17 : 14, top, 21, Ink::Green, upper ? -3 : 3}, scale);
        drawStick(tile, {upper ? 25 : 28, top, 21, Ink::Green, upper ? 3 : -3}, scale);
    }
}

} // namespace

void drawBamboo(Canvas& tile, int count, double scale) {
    const Ink g = Ink::Green;
    switch (count) {
    case 1:
        drawBird(tile, scale);
        break;
    case 2:
        stickRowOf(tile, {21}, 7, 21, g, scale);
        stickRowOf(tile, {21}, 32, 21, g, scale);
        break;
    case 3:
        stickRowOf(tile, {21}, 7, 21, g, scale);
        stickRowOf(tile, {13, 29}, 32, 21, g, scale);
        break;
    case 4:
        stickRowOf(tile, {13, 29}, 7, 21, g, scale);
        stickRowOf(tile, {13, 29}, 32, 21, g, scale);
        break;
    case 5:
        stickRowOf(tile, {7, 35}, 7, 21, g, scale);
        stickRowOf(tile, {21}, 19, 22, Ink::Red, scale);
        stickRowOf(tile, {7, 35}, 32, 21, g, scale);
        break;
    case 6:
        stickRowOf(tile, {7, 21, 35}, 7, 21, g, scale);
        stickRowOf(tile, {7, 21, 35}, 32, 21, g, scale);
        break;
    case 7:
        stickRowOf(tile, {21}, 7, 14, Ink::Red, scale);
        stickRowOf(tile, {7, 21, 35}, 23, 14, g, scale);
        stickRowOf(tile, {7, 21, 35}, 39, 14, g, scale);
        break;
    case 8:
        bambooEight(tile, scale);
        break;
    default:
        for (int top : {7, 23, 39}) {
            stickRowOf(tile, {7, 35}, top, 14, g, scale);
            stickRowOf(tile, {21}, top, 14, Ink::Red, scale);
        }
        break;
    }
}

} // namespace kolvash::artgen
