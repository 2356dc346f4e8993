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
#include "picture.h"
#include "tile.h"

namespace kolvash::artgen {
namespace {

// The file name prefix and face colour of the plain, hinted and highlighted
// pictures.
struct FaceColouring {
    const char* name;
    QRgb face;
};
// The order sets the rows of the contact sheet, which works out a picture's row from its position
// in the list that writePictures() returns.
constexpr std::array<FaceColouring, 3> kSets = {
    {{"pai", kPlainFace}, {"gai", kHintedFace}, {"yai", kHighlightedFace}}};

// mkpath() creates missing parents and also succeeds when the directory is already there, so a
// rerun over old output works. The returned path ends in a slash; callers append the bare file
// name.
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
            // A canvas holds inks, not colours, so the same drawing serves all three sets and the
            // face colour enters only in the two calls below. Index 0 gives pai01.gif and, with 34
            // kinds, index 33 gives pai34.gif.
            const Canvas tile = drawTile(index, font);
            const QString name =
                QString("%1%2.gif").arg(set.name).arg(index + 1, 2, 10, QChar('0'));
            writeTileGif(tile, set.face, (dir + name).toStdString());
            images.push_back(tileImage(tile, set.face));
        }
    }
    return images;
}

// Both lists hold the 32 pixel image first and the 16 pixel image second; the theme sizes below
// rely on that order for the sun.
void writeIcons(const QString& root, const std::vector<IconImage>& sun,
                const std::vector<IconImage>& notice) {
    const QString dir = makeDir(root, "ui/art/icons");
    writeIco(sun, (dir + "sun.ico").toStdString());
    writeIco(notice, (dir + "notice.ico").toStdString());
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString sub = QString("ui/art/hicolor/%1x%1/apps").arg(size);
        // The 16 pixel sun is its own drawing and is used as it is; the other sizes all come from
        // the 32 pixel one. The file name stays the same throughout because an icon theme tells
        // sizes apart by directory.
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
    // Tiles are 56 x 68, so the pitch leaves 4 pixels between them, and the 4 taken off the width
    // is the gap after the last column. For 34 kinds the sheet is 16 + 2040 - 4 = 2052 wide and 16
    // + 216 + 32 = 264 high before doubling.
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
        // With icons of 32, 16, 32 and 16 pixels, they are drawn at x = 8, 48, 72 and 112.
        x += icon.size + 8;
    }
    painter.end();
    savePng(scaledCrisp(sheet, sheet.width() * 2, sheet.height() * 2),
            makeDir(root, "docs") + "tiles.png");
}

// A sheet of `columns` pictures a row on `background`, `gap` pixels apart.
QImage sheetOf(const std::vector<QImage>& pictures, int columns, int gap, QColor background) {
    // The list must not be empty, and its first picture sets the cell size for all. Each cell
    // carries its gap on the right and below; the extra gap in the sheet's size closes the border.
    // Rows round up: 34 pictures at 17 a row make 2, and a 35th would start a third.
    const QSize cell = pictures.front().size() + QSize(gap, gap);
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    QImage sheet(columns * cell.width() + gap, rows * cell.height() + gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(background);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int at = static_cast<int>(i);
        painter.drawImage(gap + at % columns * cell.width(), gap + at / columns * cell.height(),
                          pictures[i]);
    }
    return sheet;
}

// The widest part sets the width; narrower ones sit at the left with white beside them.
QImage stacked(const std::vector<QImage>& parts) {
    int width = 0, height = 0;
    for (const QImage& part : parts) width = std::max(width, part.width()), height += part.height();
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const QImage& part : parts) painter.drawImage(0, y, part), y += part.height();
    return sheet;
}

// The 34 plain tiles drawn at 1, 2 and 3 times their size, 17 a row.
void writeScalesSheet(const QString& root, const FaceGlyphs& glyphs) {
    std::vector<QImage> parts;
    for (double scale : {1.0, 2.0, 3.0}) {
        std::vector<QImage> tiles;
        for (int index = 0; index < kKinds; ++index)
            tiles.push_back(drawTilePicture(index, glyphs, kPlainFace, TileLook::standard, scale));
        // The gap grows with the scale, 8, 16 and 24 pixels, so each part keeps the proportions of
        // the first.
        parts.push_back(sheetOf(tiles, 17, static_cast<int>(8 * scale), QColor(0, 192, 0)));
    }
    savePng(stacked(parts).convertToFormat(QImage::Format_RGB32),
            makeDir(root, "docs") + "tiles-scales.png");
}

// Five kinds plain, hinted, selected and as the demonstration's next pair,
// with the cues in the standard look on the board's green, then in the
// high-contrast look on black; each at 1 and 2 times.
void writeLooksSheet(const QString& root, const FaceGlyphs& glyphs) {
    struct State {
        QRgb face, contrastFace;
        MarkCue cue;
    };
    const State states[] = {{kPlainFace, 0xFFFFFF, MarkCue::none},
                            {kHintedFace, kHintedFace, MarkCue::hint},
                            {kHighlightedFace, kHighlightedFace, MarkCue::selected},
                            {kHighlightedFace, kHighlightedFace, MarkCue::nextPair}};
    std::vector<QImage> parts;
    for (TileLook look : {TileLook::standard, TileLook::highContrast}) {
        for (double scale : {1.0, 2.0}) {
            std::vector<QImage> tiles;
            // Six kinds in four states give 24 pictures, which at 12 a row make two rows of three
            // kinds, with the states of one kind side by side.
            for (int index : {0, 5, 13, 22, 32, 33}) {
                for (const State& state : states) {
                    const QRgb face = look == TileLook::standard ? state.face : state.contrastFace;
                    QImage tile = drawTilePicture(index, glyphs, face, look, scale);
                    paintCue(tile, state.cue, look, scale);
                    tiles.push_back(tile);
                }
            }
            const QColor background =
                look == TileLook::standard ? QColor(0, 192, 0) : QColor(0x505050);
            parts.push_back(sheetOf(tiles, 12, static_cast<int>(8 * scale), background));
        }
    }
    const QImage sheet = stacked(parts).convertToFormat(QImage::Format_RGB32);
    const QString dir = makeDir(root, "docs");
    savePng(sheet, dir + "tiles-looks.png");
    savePng(sheet.convertToFormat(QImage::Format_Grayscale8), dir + "tiles-looks-grey.png");
}

// The glyphs come first because every tile drawing takes them, and the tiles come before the
// contact sheet that shows them. A failure throws and ends the run, leaving the files already
// written in place.
void generate(const QString& root) {
    const FaceGlyphs glyphs = captureGlyphs();
    writeGlyphFile(root, glyphs);
    const std::vector<QImage> tiles = writePictures(root, glyphs);
    const std::vector<IconImage> sun = {drawSun(32), drawSun(16)};
    const std::vector<IconImage> notice = {drawNotice(32), drawNotice(16)};
    writeIcons(root, sun, notice);
    writeContactSheet(root, tiles, {sun[0], sun[1], notice[0], notice[1]});
    writeScalesSheet(root, glyphs);
    writeLooksSheet(root, glyphs);
}

} // namespace
} // namespace kolvash::artgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROOT\n", argv[0]);
        return 2;
    }
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable has to be
    // set before that. Offscreen lets the tool run without a display; a value already in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        kolvash::artgen::generate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kolvash-artgen: %s\n", e.what());
        // Exit status 1 is a failed run, 2 above a wrong argument count.
        return 1;
    }
    return 0;
}
