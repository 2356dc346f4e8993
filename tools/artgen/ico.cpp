// The icon file writer. No library at hand writes icon files the way the
// game keeps them (4 bits per pixel, the standard 16-colour palette and a
// one-bit AND mask per image), so this writes the small container itself:
// the icon directory, then for each image a bitmap info header, the palette,
// the colour rows and the mask rows, both bottom-up and padded to 4 bytes.
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "icons.h"

namespace kolvash::artgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(Bytes& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

unsigned rowBytes(int bitsPerRow) {
    return static_cast<unsigned>((bitsPerRow + 31) / 32 * 4);
}

unsigned imageBytes(int size) {
    return 40 + 16 * 4 + (rowBytes(size * 4) + rowBytes(size)) * static_cast<unsigned>(size);
}

void putInfoHeader(Bytes& out, int size) {
    const auto s = static_cast<unsigned>(size);
    put32(out, 40);
    put32(out, s);
    put32(out, 2 * s); // colour rows and mask rows together
    put16(out, 1);     // planes
    put16(out, 4);     // bits per pixel
    put32(out, 0);     // no compression
    put32(out, (rowBytes(size * 4) + rowBytes(size)) * s);
    for (int i = 0; i < 4; ++i) put32(out, 0); // resolution, colours used and important
}

void putBitmap(Bytes& out, const IconImage& icon) {
    putInfoHeader(out, icon.size);
    for (QRgb rgb : kVgaPalette) {
        for (int shift : {0, 8, 16})
            out.push_back(static_cast<std::uint8_t>((rgb >> shift) & 0xFF));
        out.push_back(0);
    }
    for (int y = icon.size - 1; y >= 0; --y) {
        Bytes row(rowBytes(icon.size * 4), 0);
        for (int x = 0; x < icon.size; ++x) {
            const int c = icon.isOpaque(x, y) ? int{icon.at(x, y)} : int{kBlack};
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? c : c << 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = icon.size - 1; y >= 0; --y) {
        Bytes row(rowBytes(icon.size), 0);
        for (int x = 0; x < icon.size; ++x) {
            if (!icon.isOpaque(x, y)) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

void writeIco(const std::vector<IconImage>& images, const std::string& path) {
    Bytes out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, static_cast<unsigned>(images.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (const IconImage& icon : images) {
        out.push_back(static_cast<std::uint8_t>(icon.size));
        out.push_back(static_cast<std::uint8_t>(icon.size));
        out.push_back(16); // colours
        out.push_back(0);
        put16(out, 1);
        put16(out, 4);
        put32(out, imageBytes(icon.size));
        put32(out, offset);
        offset += imageBytes(icon.size);
    }
    for (const IconImage& icon : images) putBitmap(out, icon);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

} // namespace kolvash::artgen
