/*
 * Turns a set and an index into a file path and decodes that GIF with giflib into a StoredPicture.
 * The signature is read from the raw bytes first, then the whole file is decoded and its sizes,
 * global colours and first image are copied out. A decode error fails the running test and returns
 * a picture with only the signature filled in.
 */
#include "stored_picture.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace kolvash::ui::test {
namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

std::string signatureOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string head(6, '\0');
    file.read(head.data(), 6);
    return head;
}

void copyFrame(const GifFileType& gif, StoredPicture& picture) {
    const SavedImage& image = gif.SavedImages[0];
    picture.hasLocalColours = image.ImageDesc.ColorMap != nullptr;
    const auto count = static_cast<std::size_t>(image.ImageDesc.Width * image.ImageDesc.Height);
    // Copied, because closing the file frees giflib's raster.
    picture.pixels.assign(image.RasterBits, image.RasterBits + count);
    GraphicsControlBlock control;
    // Without a graphics control block the call fails and transparentIndex keeps its -1.
    if (DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), 0, &control) == GIF_OK) {
        picture.transparentIndex = control.TransparentColor;
    }
}

} // namespace

std::string picturePath(int set, int index) {
    char name[16];
    // File numbers start at 1: set 0, index 0 gives pai01.gif.
    std::snprintf(name, sizeof name, "%s%02d.gif", kSets[set].name, index + 1);
    return std::string(KOLVASH_ART_DIR) + "/pictures/" + name;
}

StoredPicture readPicture(int set, int index) {
    const std::string path = picturePath(set, index);
    StoredPicture picture;
    picture.signature = signatureOf(path);
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << "cannot decode " << path;
        return picture;
    }
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    picture.imageCount = gif->ImageCount;
    if (gif->SColorMap) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            // Widened before the shift: D5, AF, 00 become 0xD5AF00.
            picture.colours.push_back(Rgb{c.Red} << 16 | Rgb{c.Green} << 8 | Rgb{c.Blue});
        }
    }
    if (picture.imageCount >= 1) copyFrame(*gif, picture);
    return picture;
}

} // namespace kolvash::ui::test
