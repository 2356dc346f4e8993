// The icon files: two images each, 32 x 32 and 16 x 16, at 4 bits per pixel
// in the standard 16-colour palette, with a mask clear outside the figure.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace kolvash::ui::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector, which
// the size check in the layout test catches.
Bytes readFile(const std::string& name) {
    std::ifstream file(std::string(KOLVASH_ART_DIR) + "/icons/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Low byte first, as icon files store their numbers. at() throws past the end, so a short file
// fails the test instead of reading beyond the buffer.
unsigned u16(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
unsigned u32(const Bytes& b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

// As 0xRRGGBB. The order counts, because each entry is compared with the file's entry of the same
// number.
const std::uint32_t kStandardPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// One image of an icon file: its bitmap header, palette and AND mask.
void expectBitmap(const Bytes& b, std::size_t at, unsigned size) {
    EXPECT_EQ(u32(b, at), 40u);
    EXPECT_EQ(u32(b, at + 4), size);
    EXPECT_EQ(u32(b, at + 8), 2 * size) << "colour and mask rows";
    EXPECT_EQ(u16(b, at + 14), 4u) << "bits per pixel";
    EXPECT_EQ(u32(b, at + 16), 0u) << "uncompressed";
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t e = at + 40 + 4 * i;
        // The file stores an entry as blue, green, red and a fourth byte that is not checked:
        // 0x800000 begins 00 00 80.
        EXPECT_EQ(std::uint32_t{b.at(e + 2)} << 16 | b.at(e + 1) << 8 | b.at(e),
                  kStandardPalette[i]);
    }
    // Past the 40-byte header, 16 palette entries of 4 bytes, and the pixels at two to a byte. For
    // size 32 that is 40 + 64 + 512 = 616 bytes in.
    const std::size_t mask = at + 40 + 64 + size * size / 2;
    // Mask rows are padded to whole 4-byte units, so 16 and 32 pixels both take 4 bytes.
    const std::size_t maskRow = (size + 31) / 32 * 4;
    // Rows are stored from the bottom up and the leftmost pixel is the highest bit of its byte. A
    // set bit lets the background through.
    const auto clear = [&](unsigned x, unsigned y) { // y counted from the top
        return (b.at(mask + (size - 1 - y) * maskRow + x / 8) >> (7 - x % 8)) & 1;
    };
    EXPECT_EQ(clear(0, 0), 1) << "corner shows the background";
    EXPECT_EQ(clear(size - 1, 0), 1);
    EXPECT_EQ(clear(size / 2, size / 2), 0) << "the figure is opaque";
}

class IconFile : public ::testing::TestWithParam<const char*> {};

// Walks the 6-byte file header and its two 16-byte entries, then follows each entry's offset to
// the bitmap. The set of sizes lets the images come in either order but demands both.
TEST_P(IconFile, HoldsA32AndA16ImageAt4BitsPerPixel) {
    const Bytes b = readFile(GetParam());
    ASSERT_GE(b.size(), 6u + 2 * 16);
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(u16(b, 4), 2u);
    std::set<unsigned> sizes;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const unsigned size = b.at(entry);
        sizes.insert(size);
        EXPECT_EQ(b.at(entry + 1), size);
        EXPECT_EQ(b.at(entry + 2), 16) << "colours";
        EXPECT_EQ(u16(b, entry + 6), 4u) << "bits per pixel";
        const unsigned bytes = u32(b, entry + 8), offset = u32(b, entry + 12);
        // Widened before adding, so that a huge offset cannot wrap round and pass.
        ASSERT_LE(std::size_t{offset} + bytes, b.size());
        // Header, palette, pixels and mask: 744 bytes for size 32 and 296 for size 16.
        EXPECT_EQ(bytes, 40 + 64 + size * size / 2 + (size + 31) / 32 * 4 * size);
        expectBitmap(b, offset, size);
    }
    EXPECT_EQ(sizes, (std::set<unsigned>{16, 32}));
}

// Qt must turn the mask into transparency, seen at the corner pixel.
TEST_P(IconFile, DecodesWithQtToBothSizes) {
    QImageReader reader(QString(KOLVASH_ART_DIR) + "/icons/" + GetParam());
    ASSERT_EQ(reader.imageCount(), 2);
    std::set<int> sizes;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        sizes.insert(image.width());
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32}));
}

INSTANTIATE_TEST_SUITE_P(Icons, IconFile, ::testing::Values("sun.ico", "notice.ico"));

// Transparent pixels are skipped and the alpha byte is cut off, so the result compares with plain
// 0xRRGGBB values.
std::set<QRgb> colours(const QImage& image) {
    std::set<QRgb> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) out.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return out;
}

// A failed load gives a null image of width 0, so the callers' check for 32 stops them before they
// read pixels; it also requires the large image to come first.
QImage firstImage(const char* name) {
    return QImage(QString(KOLVASH_ART_DIR) + "/icons/" + name, "ico");
}

TEST(Icons, SunIsYellowOliveWhiteAndBlackWithRaysOffTheAxes) {
    const QImage sun = firstImage("sun.ico");
    ASSERT_EQ(sun.width(), 32);
    EXPECT_EQ(colours(sun), (std::set<QRgb>{0x000000, 0x808000, 0xFFFF00, 0xFFFFFF}));
    // One point near the middle of each edge, each the half-turn image of the one opposite: 15,2
    // and 16,29.
    for (auto [x, y] : {std::pair{15, 2}, {16, 29}, {2, 16}, {29, 15}}) {
        EXPECT_EQ(qAlpha(sun.pixel(x, y)), 0) << "no ray at " << x << "," << y;
    }
}

TEST(Icons, NoticeIsAWhiteBalloonWithABlueLetter) {
    const QImage notice = firstImage("notice.ico");
    ASSERT_EQ(notice.width(), 32);
    EXPECT_EQ(colours(notice), (std::set<QRgb>{0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000FF}));
}

} // namespace
} // namespace kolvash::ui::test
