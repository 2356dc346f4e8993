// Recolouring the decoded plain picture for a file that differs from the
// plain file in its colour table only: it gives what Qt's decoder reads from
// that file, or nothing.
#include "artwork.h"
#include "recolour.h"

#include <QFile>
#include <functional>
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

QImage decodedByQt(const QByteArray& gif) {
    return QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The same picture as entries of a table of its colours (Qt's own
// conversion approximates them by a fixed table).
QImage byColourTable(const QImage& words) {
    QImage image(words.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int y = 0; y < words.height(); ++y) {
        for (int x = 0; x < words.width(); ++x) {
            const QRgb colour = qUnpremultiply(words.pixel(x, y));
            if (!colours.contains(colour)) colours.push_back(colour);
            image.scanLine(y)[x] = static_cast<uchar>(colours.indexOf(colour));
        }
    }
    image.setColorTable(colours);
    return image;
}

void setEntry(QByteArray& gif, int entry, QRgb colour) {
    const int at = kTableStart + 3 * entry;
    gif[at] = static_cast<char>(qRed(colour));
    gif[at + 1] = static_cast<char>(qGreen(colour));
    gif[at + 2] = static_cast<char>(qBlue(colour));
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
     [](QByteArray& plain, QByteArray&) { setEntry(plain, 5, 0xEFEFEF); }, false},
    {"other pixel data", [](QByteArray&, QByteArray& other) { other[other.size() - 3] ^= 1; },
     false},
    {"another transparent entry",
     [](QByteArray&, QByteArray& other) { other[kTransparentIndex] = 1; }, false},
    {"another screen size", [](QByteArray&, QByteArray& other) { other[6] = 57; }, false},
    {"a shorter file", [](QByteArray&, QByteArray& other) { other.chop(1); }, false},
    {"no global colour table", [](QByteArray& plain, QByteArray&) { plain[10] = 0; }, false},
    {"not a GIF", [](QByteArray& plain, QByteArray&) { plain[0] = 'J'; }, false},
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
        // The plain picture as words, and as entries of its colour table.
        const QImage words = decodedByQt(plain);
        for (const QImage& picture : {words, byColourTable(words)}) {
            SCOPED_TRACE(picture.format());
            const std::optional<QImage> made = recoloured(picture, plain, other);
            EXPECT_EQ(made.has_value(), c.recolourable);
            if (made) {
                EXPECT_EQ(made->format(), picture.format());
                EXPECT_TRUE(made->convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                            decodedByQt(other));
            }
        }
    }
}

TEST(Recolour, NeedsThePlainPictureOfThePlainFile) {
    const QByteArray plainFile = stored("pai01");
    const QByteArray otherFile = stored("yai01");
    EXPECT_TRUE(recoloured(decodedByQt(plainFile), plainFile, otherFile).has_value());
    // Another kind's picture holds colours the plain table maps, but not in
    // the same places: the result would be that kind recoloured, so it must
    // at least equal what decoding gives, or be refused.
    const std::optional<QImage> wrong =
        recoloured(decodedByQt(stored("pai11")), plainFile, otherFile);
    EXPECT_TRUE(!wrong || *wrong == decodedByQt(stored("yai11")));
    QImage foreign(56, 68, QImage::Format_ARGB32_Premultiplied);
    foreign.fill(qRgb(1, 2, 3));
    EXPECT_FALSE(recoloured(foreign, plainFile, otherFile).has_value());
    EXPECT_FALSE(recoloured(QImage(), QByteArray(), otherFile).has_value());
}

} // namespace
} // namespace kolvash::ui
