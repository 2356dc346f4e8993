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
// The bold coins of the high-contrast look have wider rings and fewer of
// them, so every ring stands out from the face.
std::string_view boldRingPattern(int diameter) {
    if (diameter >= 29) return "cccgcccgmm";
    if (diameter >= 18) return "ccgccgc";
    return "ccgc";
}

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
    bool bold = false;
};

// Drawn pixel by pixel at the pixels' centres, so that at a larger scale the
// rings stay round and keep their widths in tile pixels.
void drawCoin(Canvas& tile, const Coin& coin, double scale) {
    const double radius = coin.diameter / 2.0;
    const double cx = coin.left + radius;
    const double cy = coin.top + radius;
    const std::string_view pattern =
        coin.bold ? boldRingPattern(coin.diameter) : ringPattern(coin.diameter);
    const int x0 = static_cast<int>(std::floor(coin.left * scale));
    const int y0 = static_cast<int>(std::floor(coin.top * scale));
    const int x1 = static_cast<int>(std::ceil((coin.left + coin.diameter) * scale));
    const int y1 = static_cast<int>(std::ceil((coin.top + coin.diameter) * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double dx = (x + 0.5) / scale - cx, dy = (y + 0.5) / scale - cy;
            // hypot() is exact to the last bit, which keeps the stored
            // pictures; drawn larger, the plain root is as good and faster.
            const double d = scale == 1.0 ? std::hypot(dx, dy) : std::sqrt(dx * dx + dy * dy);
            if (d > radius) continue;
            auto layer = static_cast<std::size_t>(radius - d);
            char code = pattern[std::min(layer, pattern.size() - 1)];
            Ink ink = code == 'g' ? Ink::Grey : code == 'm' ? coin.centre : coin.colour;
            tile.plot(x, y, ink);
        }
    }
}

void coin(Canvas& tile, int left, int top, int diameter, Ink colour, CoinPen pen) {
    drawCoin(tile, {left, top, diameter, colour, colour, pen.bold}, pen.scale);
}

// A row of coins of one size and colour at the given left edges.
void coinRow(Canvas& tile, std::initializer_list<int> lefts, int top, int diameter, Ink colour,
             CoinPen pen) {
    for (int left : lefts) coin(tile, left, top, diameter, colour, pen);
}

void circlesSixAndSeven(Canvas& tile, int count, CoinPen pen) {
    if (count == 6) {
        coinRow(tile, {8, 26}, 7, 14, Ink::Blue, pen);
        coinRow(tile, {8, 26}, 23, 14, Ink::Red, pen);
        coinRow(tile, {8, 26}, 39, 14, Ink::Red, pen);
        return;
    }
    coin(tile, 4, 7, 12, Ink::Blue, pen);
    coin(tile, 18, 10, 12, Ink::Blue, pen);
    coin(tile, 32, 13, 12, Ink::Blue, pen);
    coinRow(tile, {10, 26}, 28, 12, Ink::Red, pen);
    coinRow(tile, {10, 26}, 41, 12, Ink::Red, pen);
}

void circlesEightAndNine(Canvas& tile, int count, CoinPen pen) {
    if (count == 8) {
        for (int top : {7, 19, 31, 43}) coinRow(tile, {10, 28}, top, 10, Ink::Blue, pen);
        return;
    }
    coinRow(tile, {4, 18, 32}, 7, 12, Ink::Blue, pen);
    coinRow(tile, {4, 18, 32}, 24, 12, Ink::Red, pen);
    coinRow(tile, {4, 18, 32}, 41, 12, Ink::Blue, pen);
}

} // namespace

void drawCircles(Canvas& tile, int count, CoinPen pen) {
    switch (count) {
    case 1:
        drawCoin(tile, {9, 15, 29, Ink::Blue, Ink::DarkRed, pen.bold}, pen.scale);
        break;
    case 2:
        coin(tile, 14, 8, 20, Ink::Blue, pen);
        coin(tile, 14, 32, 20, Ink::Blue, pen);
        break;
    case 3:
        coin(tile, 4, 7, 14, Ink::Blue, pen);
        coin(tile, 17, 23, 14, Ink::Red, pen);
        coin(tile, 30, 39, 14, Ink::Blue, pen);
        break;
    case 4:
        coinRow(tile, {4, 26}, 8, 18, Ink::Blue, pen);
        coinRow(tile, {4, 26}, 34, 18, Ink::Blue, pen);
        break;
    case 5:
        coinRow(tile, {4, 30}, 7, 14, Ink::Blue, pen);
        coin(tile, 17, 23, 14, Ink::Red, pen);
        coinRow(tile, {4, 30}, 39, 14, Ink::Blue, pen);
        break;
    case 6:
    case 7:
        circlesSixAndSeven(tile, count, pen);
        break;
    default:
        circlesEightAndNine(tile, count, pen);
        break;
    }
}

} // namespace kolvash::artgen
