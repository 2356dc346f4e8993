// The loader: 102 pictures from the compiled-in resources, transparent in
// their corners, and the two icon pictures.
#include "artwork.h"

#include <cmath>

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>

namespace kolvash::ui {
namespace {

bool inClearCorner(int x, int y) {
    const bool topRight = y < 8 && x >= 48 + y;
    const bool bottomLeft = y >= 60 && x <= y - 60;
    return topRight || bottomLeft;
}

TEST(Artwork, GivesEveryTileOfEverySetWithTransparentCorners) {
    const Artwork art;
    const QRgb faces[kFaces] = {0xEFEFEF, 0xAAFFAA, 0xFFFF80};
    for (int set = 0; set < kFaces; ++set) {
        for (int index = 0; index < kKinds; ++index) {
            SCOPED_TRACE(testing::Message() << "set " << set << " index " << index);
            const QImage& tile = art.tile(static_cast<Face>(set), index);
            ASSERT_EQ(tile.size(), QSize(56, 68));
            // Every stored picture by its colour table, a quarter of the words.
            EXPECT_EQ(tile.format(), QImage::Format_Indexed8);
            int clear = 0;
            for (int y = 0; y < 68; ++y) {
                for (int x = 0; x < 56; ++x) {
                    const int alpha = qAlpha(tile.pixel(x, y));
                    EXPECT_EQ(alpha, inClearCorner(x, y) ? 0 : 255) << x << "," << y;
                    clear += alpha == 0;
                }
            }
            EXPECT_EQ(clear, 72);
            EXPECT_EQ(tile.pixel(2, 2) & 0xFFFFFF, faces[set]);
        }
    }
}

// The loader makes the hinted and highlighted pictures from the plain ones;
// every picture must be exactly what Qt's own decoder reads from its file.
TEST(Artwork, EveryPictureEqualsItsStoredFileDecoded) {
    const Artwork art;
    const char* names[kFaces] = {"pai", "gai", "yai"};
    for (int set = 0; set < kFaces; ++set) {
        for (int index = 0; index < kKinds; ++index) {
            const QString path = QString(":/kolvash/art/pictures/%1%2.gif")
                                     .arg(names[set])
                                     .arg(index + 1, 2, 10, QChar('0'));
            SCOPED_TRACE(path.toStdString());
            const QImage stored =
                QImageReader(path).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_FALSE(stored.isNull());
            EXPECT_TRUE(art.tile(static_cast<Face>(set), index)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied) == stored);
        }
    }
}

// The plain pictures are shown from the program's read-only data: two
// artworks give the same pixels, not a copy each.
TEST(Artwork, ShowsThePlainPicturesWithoutCopyingThem) {
    const Artwork first, second;
    for (int index = 0; index < kKinds; ++index)
        EXPECT_EQ(first.tile(Face::plain, index).constBits(),
                  second.tile(Face::plain, index).constBits());
}

TEST(Artwork, KeepsTheKindOrderOfThePictures) {
    const Artwork art;
    // Circles 1 has its dark-red centre in the middle; the white dragon is plain.
    EXPECT_EQ(art.tile(Face::plain, 10).pixel(23, 29) & 0xFFFFFF, 0xBF0000u);
    EXPECT_EQ(art.tile(Face::highlighted, 0).pixel(23, 29) & 0xFFFFFF, 0xFFFF80u);
}

TEST(Artwork, DrawsTilesAtAScaleTheSizeItAsks) {
    const Artwork art;
    for (int set = 0; set < kFaces; ++set) {
        const Face face = static_cast<Face>(set);
        EXPECT_TRUE(art.tile(face, 5, Mark::none, {}, 1.0) == art.tile(face, 5));
    }
    const struct {
        qreal scale;
        QSize size;
    } cases[] = {
        {1.25, {70, 85}}, {1.5, {84, 102}}, {2, {112, 136}}, {3, {168, 204}}, {4, {224, 272}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const QImage& drawn = art.tile(Face::hinted, 12, Mark::hint, {}, c.scale);
        EXPECT_EQ(drawn.size(), c.size);
        EXPECT_EQ(drawn.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(qAlpha(drawn.pixel(c.size.width() - 1, 0)), 0);
        const int icon = static_cast<int>(std::lround(32 * c.scale));
        EXPECT_EQ(art.sun(c.scale).size(), QSize(icon, icon));
        EXPECT_EQ(art.notice(c.scale).size(), QSize(icon, icon));
    }
}

TEST(Artwork, GivesTheSunAndTheNoticePicture) {
    const Artwork art;
    EXPECT_EQ(art.programIcon32().size(), QSize(32, 32));
    EXPECT_EQ(art.notice32().size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(art.notice32().pixel(0, 0)), 0);
    EXPECT_EQ(art.programIcon32().pixel(16, 16) & 0xFFFFFF, 0xFFFF00u);
    const QList<QSize> sizes = art.programIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

// The icons are decoded when the game is built; each image must be exactly
// what Qt's own decoder reads from the icon file.
TEST(Artwork, IconsEqualTheirStoredFilesDecoded) {
    const Artwork art;
    const struct {
        const char* path;
        int image;
        QImage shown;
    } cases[] = {
        {":/kolvash/art/icons/sun.ico", 32, art.programIcon32()},
        {":/kolvash/art/icons/sun.ico", 32, art.programIcon().pixmap(QSize(32, 32)).toImage()},
        {":/kolvash/art/icons/sun.ico", 16, art.programIcon().pixmap(QSize(16, 16)).toImage()},
        {":/kolvash/art/icons/notice.ico", 32, art.notice32()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " at " << c.image);
        QImageReader reader(QString::fromLatin1(c.path));
        QImage stored;
        for (int i = 0; i < reader.imageCount() && stored.width() != c.image; ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            stored = reader.read();
        }
        ASSERT_EQ(stored.size(), QSize(c.image, c.image));
        EXPECT_TRUE(c.shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    stored.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace
} // namespace kolvash::ui

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
