// The loader: 102 pictures from the compiled-in resources, transparent in
// their corners, and the two icon pictures.
#include "artwork.h"

#include <QGuiApplication>
#include <QImageReader>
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
            EXPECT_TRUE(tile.format() == QImage::Format_ARGB32_Premultiplied ||
                        tile.format() == QImage::Format_ARGB32);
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
            EXPECT_TRUE(art.tile(static_cast<Face>(set), index) == stored);
        }
    }
}

TEST(Artwork, KeepsTheKindOrderOfThePictures) {
    const Artwork art;
    // Circles 1 has its dark-red centre in the middle; the white dragon is plain.
    EXPECT_EQ(art.tile(Face::plain, 10).pixel(23, 29) & 0xFFFFFF, 0xBF0000u);
    EXPECT_EQ(art.tile(Face::highlighted, 0).pixel(23, 29) & 0xFFFFFF, 0xFFFF80u);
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

} // namespace
} // namespace kolvash::ui

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
