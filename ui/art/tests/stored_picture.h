// Test helpers: a tile picture as giflib decodes it from the committed file,
// and the names and colours of the three sets.
#pragma once

#include "layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolvash::ui::test {

using Rgb = std::uint32_t; // 0xRRGGBB

constexpr Rgb kKey = 0xFF00FF, kBlack = 0x000000, kGold = 0xD5AF00, kLightGrey = 0xDFDFDF;
constexpr Rgb kRed = 0xF00000, kDarkRed = 0xBF0000, kBlue = 0x0000BF, kGreen = 0x007F00,
              kPurple = 0x3F003F;

struct SetInfo {
    const char* name;
    Rgb face;
};
inline constexpr SetInfo kSets[3] = {{"pai", 0xEFEFEF}, {"gai", 0xAAFFAA}, {"yai", 0xFFFF80}};
constexpr int kWidth = 56, kHeight = 68;

struct StoredPicture {
    std::string signature; // the first six bytes of the file
    int width = 0;
    int height = 0;
    int imageCount = 0;
    bool hasLocalColours = false;
    std::vector<Rgb> colours; // the global colour table
    int transparentIndex = -1;
    std::vector<std::uint8_t> pixels;

    std::uint8_t index(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    Rgb rgb(int x, int y) const { return colours.at(index(x, y)); }
};

std::string picturePath(int set, int index);
StoredPicture readPicture(int set, int index); // fails the test on a decode error

} // namespace kolvash::ui::test
