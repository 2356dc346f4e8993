// The two icons, drawn in the standard 16-colour palette: the sun (program
// icon) and the speech balloon (notice picture), each at 32 and 16 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

namespace kolvash::artgen {

// The standard 16-colour palette, in its usual order.
enum Vga : std::uint8_t {
    kBlack,
    kMaroon,
    kDarkGreen,
    kOlive,
    kNavy,
    kPurple,
    kTeal,
    kSilver,
    kGrey,
    kRed,
    kLime,
    kYellow,
    kBlue,
    kFuchsia,
    kAqua,
    kWhite
};
extern const std::array<QRgb, 16> kVgaPalette;

struct IconImage {
    explicit IconImage(int size);
    int size;
    std::vector<std::uint8_t> colour; // palette index per pixel, row by row from the top
    std::vector<bool> opaque;         // false where the mask lets the background through

    void set(int x, int y, std::uint8_t c);
    std::uint8_t at(int x, int y) const { return colour[static_cast<std::size_t>(y * size + x)]; }
    bool isOpaque(int x, int y) const { return opaque[static_cast<std::size_t>(y * size + x)]; }
    QImage toImage() const; // ARGB32, alpha 0 outside the figure
};

IconImage drawSun(int size);    // 32 or 16
IconImage drawNotice(int size); // 32 or 16

// The icons' colours at a point given in pixels of the icon of that size,
// sampled at the pixels' centres for the icon files and more finely to draw
// them larger; nothing outside the figure.
std::optional<std::uint8_t> sunColourAt(int size, double px, double py);
std::optional<std::uint8_t> noticeColourAt(int size, double px, double py);

// Writes an icon file holding the given images at 4 bits per pixel.
void writeIco(const std::vector<IconImage>& images, const std::string& path);

} // namespace kolvash::artgen
