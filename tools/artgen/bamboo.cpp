// Bamboo: hollow jointed sticks for the bamboo 2 to 9. A stick is a 6 pixel
// wide outline with rounded ends; every joint is a line across it with a
// knot sticking out one pixel on either side.
#include <cmath>
#include <initializer_list>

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

void stickRow(Canvas& tile, const Stick& stick, int row) {
    const int x0 = stick.left + leanShift(stick, row);
    const int x1 = x0 + kStickWidth - 1;
    const int y = stick.top + row;
    const bool end = row == 0 || row == stick.length - 1;
    if (end || isJoint(stick, row) || isRing(stick, row)) {
        for (int x = x0 + (end ? 1 : 0); x <= x1 - (end ? 1 : 0); ++x) tile.set(x, y, stick.ink);
    } else {
        tile.set(x0, y, stick.ink);
        tile.set(x1, y, stick.ink);
    }
    if (isJoint(stick, row)) {
        tile.set(x0 - 1, y, stick.ink);
        tile.set(x1 + 1, y, stick.ink);
    }
}

void drawStick(Canvas& tile, const Stick& stick) {
    for (int row = 0; row < stick.length; ++row) stickRow(tile, stick, row);
}

void stickRowOf(Canvas& tile, std::initializer_list<int> lefts, int top, int length, Ink ink) {
    for (int left : lefts) drawStick(tile, {left, top, length, ink});
}

// Bamboo 8: in each row the outer sticks stand upright and the inner two
// lean together, meeting at the top in the upper row, at the bottom below.
void bambooEight(Canvas& tile) {
    for (int top : {7, 32}) {
        const bool upper = top == 7;
        stickRowOf(tile, {5, 37}, top, 21, Ink::Green);
        drawStick(tile, {upper ? 17 : 14, top, 21, Ink::Green, upper ? -3 : 3});
        drawStick(tile, {upper ? 25 : 28, top, 21, Ink::Green, upper ? 3 : -3});
    }
}

} // namespace

void drawBamboo(Canvas& tile, int count) {
    const Ink g = Ink::Green;
    switch (count) {
    case 1:
        drawBird(tile);
        break;
    case 2:
        stickRowOf(tile, {21}, 7, 21, g);
        stickRowOf(tile, {21}, 32, 21, g);
        break;
    case 3:
        stickRowOf(tile, {21}, 7, 21, g);
        stickRowOf(tile, {13, 29}, 32, 21, g);
        break;
    case 4:
        stickRowOf(tile, {13, 29}, 7, 21, g);
        stickRowOf(tile, {13, 29}, 32, 21, g);
        break;
    case 5:
        stickRowOf(tile, {7, 35}, 7, 21, g);
        stickRowOf(tile, {21}, 19, 22, Ink::Red);
        stickRowOf(tile, {7, 35}, 32, 21, g);
        break;
    case 6:
        stickRowOf(tile, {7, 21, 35}, 7, 21, g);
        stickRowOf(tile, {7, 21, 35}, 32, 21, g);
        break;
    case 7:
        stickRowOf(tile, {21}, 7, 14, Ink::Red);
        stickRowOf(tile, {7, 21, 35}, 23, 14, g);
        stickRowOf(tile, {7, 21, 35}, 39, 14, g);
        break;
    case 8:
        bambooEight(tile);
        break;
    default:
        for (int top : {7, 23, 39}) {
            stickRowOf(tile, {7, 35}, top, 14, g);
            stickRowOf(tile, {21}, top, 14, Ink::Red);
        }
        break;
    }
}

} // namespace kolvash::artgen
