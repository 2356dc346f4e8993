// kolvash-artgen: draws the tile pictures, the icons and the contact sheet.
//
//   kolvash-artgen ROOT
//
// writes ROOT/ui/art/pictures/{pai,gai,yai}01..34.gif, the glyph outlines
// ROOT/ui/art/glyphs.txt, ROOT/ui/art/icons/
// {sun,notice}.ico, the sun for the desktop icon theme in ROOT/ui/art/hicolor
// and the contact sheet ROOT/docs/tiles.png.
#include <array>
#include <cstdio>
#include <exception>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include "brush_font.h"
#include "gif.h"
#include "icons.h"
#include "output.h"
#include "tile.h"

namespace kolvash::artgen {
namespace {

// The file name prefix and face colour of the plain, hinted and highlighted
// pictures.
struct FaceColouring {
    const char* name;
    QRgb face;
};
constexpr std::array<FaceColouring, 3> kSets = {
    {{"pai", kPlainFace}, {"gai", kHintedFace}, {"yai", kHighlightedFace}}};

QString makeDir(const QString& root, const QString& sub) {
    if (!QDir(root).mkpath(sub)) throw std::runtime_error("cannot create " + sub.toStdString());
    return root + "/" + sub + "/";
}

QImage tileImage(const Canvas& tile, QRgb face) {
    QImage image(tile.width(), tile.height(), QImage::Format_ARGB32);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const Ink ink = tile.at(x, y);
            image.setPixel(x, y, ink == Ink::Clear ? 0u : 0xFF000000 | inkRgb(ink, face));
        }
    }
    return image;
}

// Writes the glyph outlines the game draws its larger tiles from.
void writeGlyphFile(const QString& root, const FaceGlyphs& glyphs) {
    QFile file(makeDir(root, "ui/art") + "glyphs.txt");
    if (!file.open(QIODevice::WriteOnly) || file.write(writeGlyphs(glyphs)) < 0)
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

// Writes the 102 pictures and returns them as images, set by set.
std::vector<QImage> writePictures(const QString& root, const FaceGlyphs& font) {
    const QString dir = makeDir(root, "ui/art/pictures");
    std::vector<QImage> images;
    for (const FaceColouring& set : kSets) {
        for (int index = 0; index < kKinds; ++index) {
            const Canvas tile = drawTile(index, font);
            const QString name =
                QString("%1%2.gif").arg(set.name).arg(index + 1, 2, 10, QChar('0'));
            writeTileGif(tile, set.face, (dir + name).toStdString());
            images.push_back(tileImage(tile, set.face));
        }
    }
    return images;
}

void writeIcons(const QString& root, const std::vector<IconImage>& sun,
                const std::vector<IconImage>& notice) {
    const QString dir = makeDir(root, "ui/art/icons");
    writeIco(sun, (dir + "sun.ico").toStdString());
    writeIco(notice, (dir + "notice.ico").toStdString());
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString sub = QString("ui/art/hicolor/%1x%1/apps").arg(size);
        const QImage image =
            size == 16 ? sun[1].toImage() : scaledCrisp(sun[0].toImage(), size, size);
        savePng(image, makeDir(root, sub) + "kolvash.png");
    }
}

// All 102 tiles in three rows (plain, hinted, highlighted) on the board's green, and the
// icons below them, shown at twice their size.
void writeContactSheet(const QString& root, const std::vector<QImage>& tiles,
                       const std::vector<IconImage>& icons) {
    constexpr int margin = 8, pitchX = 60, pitchY = 72;
    QImage sheet(2 * margin + kKinds * pitchX - 4, 2 * margin + 3 * pitchY + 32,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0, 192, 0));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int row = static_cast<int>(i) / kKinds, column = static_cast<int>(i) % kKinds;
        painter.drawImage(margin + column * pitchX, margin + row * pitchY, tiles[i]);
    }
    int x = margin;
    for (const IconImage& icon : icons) {
        painter.drawImage(x, margin + 3 * pitchY, icon.toImage());
        x += icon.size + 8;
    }
    painter.end();
    savePng(scaledCrisp(sheet, sheet.width() * 2, sheet.height() * 2),
            makeDir(root, "docs") + "tiles.png");
}

void generate(const QString& root) {
    const FaceGlyphs glyphs = captureGlyphs();
    writeGlyphFile(root, glyphs);
    const std::vector<QImage> tiles = writePictures(root, glyphs);
    const std::vector<IconImage> sun = {drawSun(32), drawSun(16)};
    const std::vector<IconImage> notice = {drawNotice(32), drawNotice(16)};
    writeIcons(root, sun, notice);
    writeContactSheet(root, tiles, {sun[0], sun[1], notice[0], notice[1]});
}

} // namespace
} // namespace kolvash::artgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROOT\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        kolvash::artgen::generate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kolvash-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
