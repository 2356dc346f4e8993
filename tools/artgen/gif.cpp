/*
 * Turns a canvas of inks into a small indexed GIF through giflib. The inks a tile uses are first
 * packed into eight palette slots, and both the colour table and the pixel lines then go through
 * that same mapping, so they cannot disagree. giflib writes a stream, so the version, screen
 * descriptor, transparency extension, image descriptor and lines must be sent in that order.
 */
#include "gif.h"

#include <array>
#include <memory>
#include <stdexcept>

#include <gif_lib.h>

namespace kolvash::artgen {
namespace {

constexpr int kTableSize = 8;
constexpr int kFixedEntries = 5; // clear key, black, gold, light grey, face

// The palette index of each ink of one tile; mark inks get 5..7 in ink order.
std::array<int, 10> paletteIndices(const Canvas& tile) {
    std::array<int, 10> index{0, 1, 2, 3, 4, -1, -1, -1, -1, -1};
    std::array<bool, 10> used{};
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) used[static_cast<std::size_t>(tile.at(x, y))] = true;
    }
    // A tile using inks 5, 7 and 9 gets 5 to 5, 7 to 6 and 9 to 7; a fourth mark ink finds next at
    // 8 and throws. Inks left at -1 do not occur in the tile, so no pixel looks them up.
    int next = kFixedEntries;
    for (std::size_t ink = kFixedEntries; ink < used.size(); ++ink) {
        if (!used[ink]) continue;
        if (next == kTableSize) throw std::runtime_error("a face needs more than 3 mark colours");
        index[ink] = next++;
    }
    return index;
}

GifColorType gifColour(QRgb rgb) {
    return {static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
            static_cast<GifByteType>(qBlue(rgb))};
}

std::array<GifColorType, kTableSize> colourTable(const std::array<int, 10>& index, QRgb face) {
    std::array<GifColorType, kTableSize> table{}; // unused entries stay black
    for (std::size_t ink = 0; ink < index.size(); ++ink) {
        if (index[ink] >= 0) {
            table[static_cast<std::size_t>(index[ink])] =
                gifColour(inkRgb(static_cast<Ink>(ink), face));
        }
    }
    return table;
}

void check(int status, const char* what) {
    if (status != GIF_OK) throw std::runtime_error(std::string("giflib: ") + what + " failed");
}

struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

void putHeader(GifFileType* gif, const Canvas& tile,
               const std::array<GifColorType, kTableSize>& table) {
    ColorMapObject* map = GifMakeMapObject(kTableSize, table.data());
    const int status = EGifPutScreenDesc(gif, tile.width(), tile.height(), 8, 0, map);
    // Freed before the status is checked, since check() may throw and giflib keeps its own copy of
    // the map.
    GifFreeMapObject(map);
    check(status, "screen descriptor");
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 0};
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()), "extension");
}

} // namespace

void writeTileGif(const Canvas& tile, QRgb face, const std::string& path) {
    const std::array<int, 10> index = paletteIndices(tile);
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileName(path.c_str(), false, &error));
    if (!gif) throw std::runtime_error("cannot write " + path);
    EGifSetGifVersion(gif.get(), true);
    putHeader(gif.get(), tile, colourTable(index, face));
    check(EGifPutImageDesc(gif.get(), 0, 0, tile.width(), tile.height(), false, nullptr), "image");
    std::vector<GifPixelType> line(static_cast<std::size_t>(tile.width()));
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            line[static_cast<std::size_t>(x)] =
                static_cast<GifPixelType>(index[static_cast<std::size_t>(tile.at(x, y))]);
        }
        check(EGifPutLine(gif.get(), line.data(), tile.width()), "line");
    }
    // Closing can fail too, and GifCloser drops that error, so the normal path closes explicitly.
    // release() comes first to keep the destructor from closing the file a second time.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        throw std::runtime_error("cannot close " + path);
}

} // namespace kolvash::artgen
