#include "artwork.h"

#include "packed_pictures.h"
#include "picture.h"
#include "recolour.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>

// The resources live in a static library, so the program has to register
// them itself; Q_INIT_RESOURCE only works outside a namespace.
static void initArtResources() {
    Q_INIT_RESOURCE(kolvash_art);
}

namespace kolvash::ui {
namespace {

// The file names of the plain, hinted and highlighted faces.
constexpr std::array<const char*, kFaces> kSetNames = {"pai", "gai", "yai"};

QImage loadImage(QImageReader& reader, const QString& path) {
    QImage image = reader.read();
    if (image.isNull()) {
        qFatal("cannot load %s: %s", qPrintable(path), qPrintable(reader.errorString()));
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The stored file of one tile picture, straight from the compiled-in data.
struct TileFile {
    QString path;
    QByteArray bytes;
};

TileFile tileFile(int face, int index) {
    const QString path = QString(":/kolvash/art/pictures/%1%2.gif")
                             .arg(kSetNames[static_cast<std::size_t>(face)])
                             .arg(index + 1, 2, 10, QChar('0'));
    const QResource resource(path);
    if (!resource.isValid()) qFatal("missing %s", qPrintable(path));
    return {path, resource.uncompressedData()};
}

QImage decode(const TileFile& file) {
    QBuffer buffer;
    buffer.setData(file.bytes);
    QImageReader reader(&buffer, "gif");
    return loadImage(reader, file.path);
}

// A hinted or highlighted picture: the plain one recoloured where the files
// allow, else its own file decoded.
QImage makeFace(const QImage& plain, int face, int index) {
    const TileFile plainFile = tileFile(static_cast<int>(Face::plain), index);
    const TileFile file = tileFile(face, index);
    const std::optional<QImage> made = recoloured(plain, plainFile.bytes, file.bytes);
    return made ? *made : decode(file);
}

// A picture decoded when the game was built, shown from the program's own
// read-only data: no copy is made until something writes to it. A tile's
// pixels are entries of its colour table, an icon's are words of `format`.
QImage packedPicture(int number, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    if (number >= kPackedPictureCount) qFatal("the packed pictures are cut short");
    const PackedPicture& picture = kPackedPictures[number];
    if (picture.pixels)
        return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                      picture.width * 4, format);
    QImage image(picture.entries, picture.width, picture.height, picture.width,
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(picture.colours, picture.colours + picture.colourCount));
    return image;
}

// The window's icon as the window system takes it, straight ARGB: every
// pixel of the icons is opaque or clear (and clear ones are 0), so their
// premultiplied words are straight ones too. Given in its own format, the
// icon is not converted when the window is made, which would start Qt's
// conversion threads for two small pictures.
QPixmap windowIconImage(int number) {
    return QPixmap::fromImage(packedPicture(number, QImage::Format_ARGB32), Qt::NoFormatConversion);
}

// Both images of the icon that starts at `number`, the 32 x 32 first.
std::array<QImage, 2> packedIcon(int number) {
    std::array<QImage, 2> images;
    for (int i = 0; i < 2; ++i) {
        QImage image = packedPicture(number + i);
        images[image.width() == 32 ? 0 : 1] = image;
    }
    if (images[0].width() != 32 || images[1].width() != 16) qFatal("an icon of wrong sizes");
    return images;
}

} // namespace

Artwork::Artwork() {
    initArtResources();
    // The first frame shows plain faces only; the others are made when
    // first asked for.
    for (int index = 0; index < kKinds; ++index)
        tiles_[0][static_cast<std::size_t>(index)] = packedPicture(index);
    sun32_ = packedIcon(kKinds)[0];
    programIcon_.addPixmap(windowIconImage(kKinds));
    programIcon_.addPixmap(windowIconImage(kKinds + 1));
    notice32_ = packedIcon(kKinds + 2)[0];
}

Artwork::~Artwork() = default;

const QImage& Artwork::tile(Face face, int index) const {
    Q_ASSERT(index >= 0 && index < kKinds);
    QImage& picture = tiles_.at(static_cast<std::size_t>(face)).at(static_cast<std::size_t>(index));
    if (picture.isNull())
        picture =
            makeFace(tiles_[0][static_cast<std::size_t>(index)], static_cast<int>(face), index);
    return picture;
}

namespace {

// Beyond this many device pixels per tile pixel the pictures are drawn at
// this scale and enlarged smoothly: a tile is then 448 x 544 pixels, more
// than any screen's board needs, and the cache stays under a megabyte a picture.
constexpr qreal kLargestDrawnScale = 8;

// More threads than this gain little on 34 pictures.
constexpr int kDrawingThreads = 4;

int hundredths(qreal scale) {
    return static_cast<int>(std::lround(scale * 100));
}

QSize scaledSize(QSize size, qreal scale) {
    return {static_cast<int>(std::lround(size.width() * scale)),
            static_cast<int>(std::lround(size.height() * scale))};
}

QRgb faceColour(Face face, Look look) {
    switch (face) {
    case Face::hinted:
        return 0xAAFFAA;
    case Face::highlighted:
        return 0xFFFF80;
    case Face::plain:
        break;
    }
    return look == Look::highContrast ? 0xFFFFFF : 0xEFEFEF;
}

artgen::MarkCue cueOf(Mark mark) {
    switch (mark) {
    case Mark::hint:
        return artgen::MarkCue::hint;
    case Mark::selected:
        return artgen::MarkCue::selected;
    case Mark::nextPair:
        return artgen::MarkCue::nextPair;
    case Mark::none:
        break;
    }
    return artgen::MarkCue::none;
}

// A copy of a picture that can be painted on: a plain stored tile is kept by
// its colour table, which a painter cannot draw into.
QImage paintable(const QImage& picture) {
    return picture.format() == QImage::Format_ARGB32_Premultiplied
               ? picture.copy()
               : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage enlarged(QImage image, QSize size) {
    if (image.size() == size) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The outlines of the brush glyphs, compiled into the program.
artgen::FaceGlyphs loadGlyphs() {
    const QResource resource(QStringLiteral(":/kolvash/art/glyphs.txt"));
    if (!resource.isValid()) qFatal("missing the glyph outlines");
    std::optional<artgen::FaceGlyphs> glyphs = artgen::readGlyphs(resource.uncompressedData());
    if (!glyphs) qFatal("unreadable glyph outlines");
    return *glyphs;
}

} // namespace

const Artwork::FaceGlyphs& Artwork::glyphs() const {
    if (!glyphs_) glyphs_ = std::make_unique<artgen::FaceGlyphs>(loadGlyphs());
    return *glyphs_;
}

// Only reads what the Artwork holds already (the stored pictures, the
// glyphs), so that several drawers may draw at once.
QImage Artwork::drawTile(artgen::TileDrawer& drawer, Face face, int index, Mark mark,
                         TileStyle style, qreal scale) const {
    const qreal drawn = std::min(scale, kLargestDrawnScale);
    const auto look = style.look == Look::highContrast ? artgen::TileLook::highContrast
                                                       : artgen::TileLook::standard;
    QImage image = style.look == Look::standard && hundredths(drawn) == 100
                       ? paintable(tile(face, index))
                       : drawer.draw(index, faceColour(face, style.look), look, drawn);
    if (style.cues || style.look == Look::highContrast)
        artgen::paintCue(image, cueOf(mark), look, drawn);
    return enlarged(image, scaledSize(tile(face, index).size(), scale));
}

const QImage& Artwork::tile(Face face, int index, Mark mark, TileStyle style, qreal scale) const {
    const int at = hundredths(scale);
    if (at == 100 && style.look == Look::standard && !style.cues) return tile(face, index);
    const bool marked = style.cues || style.look == Look::highContrast;
    if (!marked) mark = Mark::none;
    const DrawnKey key{static_cast<int>(face),       index,      static_cast<int>(mark),
                       static_cast<int>(style.look), style.cues, at};
    auto found = drawn_.find(key);
    if (found == drawn_.end()) {
        drawEveryKind(face, mark, style, at);
        found = drawn_.find(key);
    }
    return found->second;
}

// A board shows nearly every kind at once, so the first picture asked for
// at a size and look brings all 34 of its face and mark, drawn side by side
// on the processor's cores: the first frame at a large size waits for a
// share of the drawing, not for all of it. Each thread has a drawer of its
// own (a drawer keeps what it drew last); the stored pictures they start
// from are loaded here first.
void Artwork::drawEveryKind(Face face, Mark mark, TileStyle style, int at) const {
    for (int index = 0; index < kKinds; ++index) tile(face, index);
    const FaceGlyphs& outlines = glyphs();
    std::array<QImage, kKinds> images;
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kDrawingThreads);
    const auto drawShare = [&](int first) {
        artgen::TileDrawer drawer(outlines);
        for (int index = first; index < kKinds; index += threads)
            images[index] = drawTile(drawer, face, index, mark, style, at / 100.0);
    };
    std::vector<std::thread> helpers;
    for (int first = 1; first < threads; ++first) helpers.emplace_back(drawShare, first);
    drawShare(0);
    for (std::thread& helper : helpers) helper.join();
    for (int index = 0; index < kKinds; ++index) {
        const DrawnKey key{static_cast<int>(face),       index,      static_cast<int>(mark),
                           static_cast<int>(style.look), style.cues, at};
        drawn_.emplace(key, std::move(images[index]));
    }
}

namespace {

// An icon at a scale: the stored one at 1, else drawn once and kept.
QImage iconAt(qreal scale, const QImage& stored, std::map<int, QImage>& drawn,
              QImage (*draw)(double)) {
    const int at = hundredths(scale);
    if (at == 100) return stored;
    QImage& icon = drawn[at];
    if (icon.isNull())
        icon = enlarged(draw(std::min(at / 100.0, kLargestDrawnScale)),
                        scaledSize(stored.size(), at / 100.0));
    return icon;
}

} // namespace

QImage Artwork::sun(qreal scale) const {
    return iconAt(scale, sun32_, suns_, artgen::drawSunPicture);
}

QImage Artwork::notice(qreal scale) const {
    return iconAt(scale, notice32_, notices_, artgen::drawNoticePicture);
}

} // namespace kolvash::ui
