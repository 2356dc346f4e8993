// The indexed reader and the recolouring of a plain picture for a file that
// differs from the plain file in its colour table only: both give what Qt's
// decoder reads, or nothing.
#include "artwork.h"
#include "gif_picture.h"

#include <QFile>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace kolvash::ui {
namespace {

constexpr int kTableStart = 13;       // past the signature and the screen descriptor
constexpr int kTransparentIndex = 43; // in the transparency extension past the 8-entry table
constexpr int kImageStart = 45;

QByteArray stored(const char* name) {
    static const Artwork registersTheResources;
    QFile file(QString(":/kolvash/art/pictures/%1.gif").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What Qt's own GIF decoder reads.
QImage decodedByQt(const QByteArray& gif) {
    return QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void setEntry(QByteArray& gif, int entry, QRgb colour) {
    const int at = kTableStart + 3 * entry;
    gif[at] = static_cast<char>(qRed(colour));
    gif[at + 1] = static_cast<char>(qGreen(colour));
    gif[at + 2] = static_cast<char>(qBlue(colour));
}

using Codes = std::vector<std::pair<int, int>>; // each code with its size in bits

// LZW codes packed least significant bit first into data sub-blocks.
QByteArray lzwBlocks(const Codes& codes) {
    QByteArray packed;
    int bits = 0, filled = 0;
    for (const auto& [code, size] : codes) {
        bits |= code << filled;
        for (filled += size; filled >= 8; filled -= 8, bits >>= 8)
            packed += static_cast<char>(bits & 0xFF);
    }
    if (filled > 0) packed += static_cast<char>(bits & 0xFF);
    QByteArray blocks;
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks += static_cast<char>(block.size()) + block;
    }
    return blocks + '\0';
}

// Codes of one pixel each, of index 0, until the code table is full; then a
// code from the full table (two pixels) and the end. 4093 pixels in all.
Codes fillTheTable() {
    Codes codes = {{4, 3}, {0, 3}};
    int size = 3;
    for (int next = 6; next < 4096;) {
        codes.emplace_back(0, size);
        if (++next == 1 << size && size < 12) ++size;
    }
    codes.insert(codes.end(), {{4095, 12}, {5, 12}});
    return codes;
}

struct Tiny {
    int screenWidth = 1;
    int frameWidth = 1;
    QByteArray frameFlags = "00";
    // Minimum code size 2: clear is 4, end is 5, codes of 3 bits at first.
    Codes codes = {{4, 3}, {1, 3}, {5, 3}};
    const char* signature = "GIF89a";
};

void setWord(QByteArray& gif, qsizetype at, int value) {
    gif[at] = static_cast<char>(value & 0xFF);
    gif[at + 1] = static_cast<char>(value >> 8);
}

// A picture one pixel high with a global table of two colours, red and blue;
// a table of the frame's own is green and white.
QByteArray tinyGif(const Tiny& tiny) {
    QByteArray gif = tiny.signature + QByteArray::fromHex("0000 0100 80 00 00 ff0000 0000ff");
    setWord(gif, 6, tiny.screenWidth);
    // The frame: place, size, flags and its own table if the flags say so.
    gif += QByteArray::fromHex("2c 0000 0000 0000 0100");
    setWord(gif, gif.size() - 4, tiny.frameWidth);
    gif += QByteArray::fromHex(tiny.frameFlags);
    if (tiny.frameFlags == "80") gif += QByteArray::fromHex("00ff00 ffffff");
    return gif + '\x02' + lzwBlocks(tiny.codes) + ';';
}

// A noisy picture, coded by giflib: its code table fills up and is cleared.
QByteArray noisyGif(int width, int height) {
    QByteArray gif;
    const OutputFunc write = [](GifFileType* file, const GifByteType* data, int size) {
        static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), size);
        return size;
    };
    GifFileType* file = EGifOpen(&gif, write, nullptr);
    const GifColorType colours[8] = {{0, 0, 0},     {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                     {255, 255, 0}, {1, 2, 3},   {9, 9, 9},   {200, 100, 50}};
    ColorMapObject* map = GifMakeMapObject(8, colours);
    EGifPutScreenDesc(file, width, height, 8, 0, map);
    EGifPutImageDesc(file, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    unsigned seed = 1;
    for (int y = 0; y < height; ++y) {
        for (GifPixelType& pixel : row) pixel = (seed = seed * 1103515245 + 12345) >> 16 & 7;
        EGifPutLine(file, row.data(), width);
    }
    EGifCloseFile(file, nullptr);
    GifFreeMapObject(map);
    return gif;
}

QImage readImage(const QByteArray& gif) {
    const std::optional<IndexedPicture> picture = readIndexed(gif);
    return picture ? picture->image() : QImage();
}

TEST(IndexedReader, ReadsEveryStoredPictureAsQtDoes) {
    for (const char* set : {"pai", "gai", "yai"}) {
        for (int kind = 1; kind <= kKinds; ++kind) {
            const QString name = QString("%1%2").arg(set).arg(kind, 2, 10, QChar('0'));
            SCOPED_TRACE(name.toStdString());
            const QByteArray gif = stored(qPrintable(name));
            EXPECT_TRUE(readImage(gif) == decodedByQt(gif));
        }
    }
}

TEST(IndexedReader, ReadsWhatItCoversAsQtDoesAndLeavesTheRest) {
    const struct {
        const char* name;
        QByteArray gif;
        bool read;
    } cases[] = {
        {"a tiny picture", tinyGif({}), true},
        {"an older signature", tinyGif({.signature = "GIF87a"}), true},
        {"a code for a string not yet known, then wider codes",
         tinyGif({.screenWidth = 4,
                  .frameWidth = 4,
                  .codes = {{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 4}}}),
         true},
        {"codes after a clear",
         tinyGif({.screenWidth = 2,
                  .frameWidth = 2,
                  .codes = {{4, 3}, {1, 3}, {4, 3}, {0, 3}, {5, 3}}}),
         true},
        {"a noisy picture, its code table cleared when full", noisyGif(300, 200), true},
        {"a code from a full table", tinyGif({4093, 4093, "00", fillTheTable()}), true},
        {"an index past the table", tinyGif({.codes = {{4, 3}, {3, 3}, {5, 3}}}), false},
        {"a code not yet in the table", tinyGif({.codes = {{4, 3}, {1, 3}, {7, 3}, {5, 3}}}),
         false},
        {"a string code straight after a clear", tinyGif({.codes = {{4, 3}, {6, 3}, {5, 3}}}),
         false},
        {"codes for more pixels than the frame", tinyGif({.codes = {{4, 3}, {1, 3}, {1, 3}}}),
         false},
        {"codes for fewer pixels than the frame", tinyGif({.codes = {{4, 3}, {5, 3}}}), false},
        {"a frame smaller than the screen", tinyGif({.screenWidth = 2}), false},
        {"an interlaced frame", tinyGif({.frameFlags = "40"}), false},
        {"a frame with a table of its own", tinyGif({.frameFlags = "80"}), false},
        {"a file cut short", stored("pai05").first(60), false},
        {"not a GIF", QByteArray("GIF is a picture format"), false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = readImage(c.gif);
        EXPECT_EQ(!image.isNull(), c.read);
        if (c.read) {
            EXPECT_TRUE(image == decodedByQt(c.gif));
        }
    }
}

struct Change {
    const char* name;
    // Changes the plain file (pai05, characters 4) and the other (gai05).
    std::function<void(QByteArray& plain, QByteArray& other)> apply;
    bool recolourable;
};

const Change kChanges[] = {
    {"the stored hint picture", [](QByteArray&, QByteArray&) {}, true},
    {"equal tables", [](QByteArray& plain, QByteArray& other) { other = plain; }, true},
    {"a mark colour changed as well",
     [](QByteArray&, QByteArray& other) { setEntry(other, 5, qRgb(0, 0, 0xFF)); }, true},
    {"the transparent entry's colour changed",
     [](QByteArray&, QByteArray& other) { setEntry(other, 0, qRgb(1, 2, 3)); }, true},
    {"one plain colour at two entries that the other table tells apart",
     [](QByteArray& plain, QByteArray&) { setEntry(plain, 5, 0xEFEFEF); }, true},
    {"other pixel data", [](QByteArray&, QByteArray& other) { other[other.size() - 3] ^= 1; },
     false},
    {"another transparent entry",
     [](QByteArray&, QByteArray& other) { other[kTransparentIndex] = 1; }, false},
    {"another screen size", [](QByteArray&, QByteArray& other) { other[6] = 57; }, false},
    {"a shorter file", [](QByteArray&, QByteArray& other) { other.chop(1); }, false},
};

TEST(Recolour, GivesWhatDecodingGivesOrNothing) {
    const QByteArray plainFile = stored("pai05");
    const QByteArray otherFile = stored("gai05");
    ASSERT_EQ(plainFile[kImageStart], ',') << "the stored layout moved";
    ASSERT_EQ(plainFile[kTransparentIndex], '\x00') << "the transparent entry moved";
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        QByteArray plain = plainFile;
        QByteArray other = otherFile;
        c.apply(plain, other);
        const std::optional<IndexedPicture> plainPicture = readIndexed(plain);
        EXPECT_TRUE(plainPicture.has_value());
        if (!plainPicture) continue;
        const std::optional<IndexedPicture> made = withColoursOf(*plainPicture, plain, other);
        EXPECT_EQ(made.has_value(), c.recolourable);
        if (made) {
            EXPECT_TRUE(made->image() == decodedByQt(other));
        }
    }
}

TEST(Recolour, NeedsThePlainPictureOfThePlainFile) {
    const QByteArray plainFile = stored("pai01");
    const QByteArray otherFile = stored("yai01");
    const std::optional<IndexedPicture> plain = readIndexed(plainFile);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(withColoursOf(*plain, plainFile, otherFile).has_value());
    EXPECT_FALSE(withColoursOf(IndexedPicture{}, plainFile, otherFile).has_value());
}

} // namespace
} // namespace kolvash::ui
