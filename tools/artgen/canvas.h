// Pixel canvases of the tile and icon generator. A canvas holds inks, the
// named colours of the artwork, rather than RGB values, so every picture is
// built from its palette alone and never picks up a stray in-between colour.
#pragma once

#include <cstdint>
#include <vector>

#include <QRgb>

namespace kolvash::artgen {

// The inks of the tile pictures. Face stands for the set's face colour.
enum class Ink : std::uint8_t { Clear, Black, Gold, Grey, Face, Red, DarkRed, Blue, Green, Purple };
constexpr std::size_t kInks = 10;

constexpr QRgb kClearKey = 0xFF00FF;
constexpr QRgb kPlainFace = 0xEFEFEF;
constexpr QRgb kHintedFace = 0xAAFFAA;
constexpr QRgb kHighlightedFace = 0xFFFF80;

// The RGB value of an ink; `face` is the colour Ink::Face stands for.
QRgb inkRgb(Ink ink, QRgb face);

class Canvas {
public:
    Canvas(int width, int height, Ink fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Ink at(int x, int y) const { return pixels_[index(x, y)]; }
    const Ink* row(int y) const { return pixels_.data() + index(0, y); }
    void set(int x, int y, Ink ink) { pixels_[index(x, y)] = ink; }
    // Sets the pixel when it lies on the canvas, ignores it otherwise.
    void plot(int x, int y, Ink ink);
    void fillRect(int x, int y, int w, int h, Ink ink);

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Ink> pixels_;
};

} // namespace kolvash::artgen
