// Coins: discs of concentric one-pixel rings in the coin's colour alternating
// with light grey, laid out for the circles 1 to 9.
#include <cmath>
#include <string_view>

#include "faces.h"

namespace kolvash::artgen {
namespace {

// The ring pattern of a coin, one letter per pixel of radius counted inward
// from the rim: c the coin's colour, g light grey, m its centre colour. The
// last letter fills whatever lies further in.
std::string_view ringPattern(int diameter) {
    if (diameter >= 29) return "ccgccgcgcgmm";
    if (diameter >= 18) return "ccgcgcgc";
    if (diameter >= 14) return "ccgcgc";
    if (diameter >= 12) return "cgcgc";
    return "cgcgc";
}

struct Coin {
    int left;
    int top;
    int diameter;
    Ink colour;
    Ink centre;
};

void drawCoin(Canvas& tile, const Coin& coin) {
    const double radius = coin.diameter / 2.0;
    const double cx = coin.left + radius;
    const double cy = coin.top + radius;
    const std::string_view pattern = ringPattern(coin.diameter);
    for (int y = coin.top; y < coin.top + coin.diameter; ++y) {
        for (int x = coin.left; x < coin.left + coin.diameter; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d > radius) continue;
            auto layer = static_cast<std::size_t>(radius - d);
            char code = pattern[std::min(layer, pattern.size() - 1)];
            Ink ink = code == 'g' ? Ink::Grey : code == 'm' ? coin.centre : coin.colour;
            tile.set(x, y, ink);
        }
    }
}

void coin(Canvas& tile, int left, int top, int diameter, Ink colour) {
    drawCoin(tile, {left, top, diameter, colour, colour});
}

// A row of coins of one size and colour at the given left edges.
void coinRow(Canvas& tile, std::initializer_list<int> lefts, int top, int diameter, Ink colour) {
    for (int left : lefts) coin(tile, left, top, diameter, colour);
}

void circlesSixAndSeven(Canvas& tile, int count) {
    if (count == 6) {
        coinRow(tile, {8, 26}, 7, 14, Ink::Blue);
        coinRow(tile, {8, 26}, 23, 14, Ink::Red);
        coinRow(tile, {8, 26}, 39, 14, Ink::Red);
        return;
    }
    coin(tile, 4, 7, 12, Ink::Blue);
    coin(tile, 18, 10, 12, Ink::Blue);
    coin(tile, 32, 13, 12, Ink::Blue);
    coinRow(tile, {10, 26}, 28, 12, Ink::Red);
    coinRow(tile, {10, 26}, 41, 12, Ink::Red);
}

void circlesEightAndNine(Canvas& tile, int count) {
    if (count == 8) {
        for (int top : {7, 19, 31, 43}) coinRow(tile, {10, 28}, top, 10, Ink::Blue);
        return;
    }
    coinRow(tile, {4, 18, 32}, 7, 12, Ink::Blue);
    coinRow(tile, {4, 18, 32}, 24, 12, Ink::Red);
    coinRow(tile, {4, 18, 32}, 41, 12, Ink::Blue);
}

} // namespace

void drawCircles(Canvas& tile, int count) {
    switch (count) {
    case 1:
        drawCoin(tile, {9, 15, 29, Ink::Blue, Ink::DarkRed});
        break;
    case 2:
        coin(tile, 14, 8, 20, Ink::Blue);
        coin(tile, 14, 32, 20, Ink::Blue);
        break;
    case 3:
        coin(tile, 4, 7, 14, Ink::Blue);
        coin(tile, 17, 23, 14, Ink::Red);
        coin(tile, 30, 39, 14, Ink::Blue);
        break;
    case 4:
        coinRow(tile, {4, 26}, 8, 18, Ink::Blue);
        coinRow(tile, {4, 26}, 34, 18, Ink::Blue);
        break;
    case 5:
        coinRow(tile, {4, 30}, 7, 14, Ink::Blue);
        coin(tile, 17, 23, 14, Ink::Red);
        coinRow(tile, {4, 30}, 39, 14, Ink::Blue);
        break;
    case 6:
    case 7:
        circlesSixAndSeven(tile, count);
        break;
    default:
        circlesEightAndNine(tile, count);
        break;
    }
}

} // namespace kolvash::artgen
