#include "artwork.h"

#include "picture.h"
#include "recolour.h"

#include <cmath>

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

// Both images of an icon file, the 32 x 32 first.
std::array<QImage, 2> loadIcon(const char* name) {
    const QString path = QString(":/kolvash/art/icons/%1.ico").arg(name);
    QImageReader reader(path);
    std::array<QImage, 2> images;
    for (int i = 0; i < 2; ++i) {
        if (!reader.jumpToImage(i)) qFatal("icon %s lacks image %d", qPrintable(path), i);
        QImage image = loadImage(reader, path);
        images[image.width() == 32 ? 0 : 1] = image;
    }
    if (images[0].width() != 32 || images[1].width() != 16) qFatal("icon %s: wrong sizes", name);
    return images;
}

} // namespace

Artwork::Artwork() {
    initArtResources();
    // The first frame shows plain faces only; the others are made when
    // first asked for.
    for (int index = 0; index < kKinds; ++index)
        tiles_[0][static_cast<std::size_t>(index)] =
            decode(tileFile(static_cast<int>(Face::plain), index));
    const std::array<QImage, 2> sun = loadIcon("sun");
    sun32_ = sun[0];
    programIcon_.addPixmap(QPixmap::fromImage(sun[0]));
    programIcon_.addPixmap(QPixmap::fromImage(sun[1]));
    notice32_ = loadIcon("notice")[0];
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

artgen::TileDrawer& Artwork::drawer() const {
    if (!glyphs_) {
        glyphs_ = std::make_unique<artgen::FaceGlyphs>(loadGlyphs());
        drawer_ = std::make_unique<artgen::TileDrawer>(*glyphs_);
    }
    return *drawer_;
}

QImage Artwork::drawTile(Face face, int index, Mark mark, TileStyle style, qreal scale) const {
    const qreal drawn = std::min(scale, kLargestDrawnScale);
    const auto look = style.look == Look::highContrast ? artgen::TileLook::highContrast
                                                       : artgen::TileLook::standard;
    QImage image = style.look == Look::standard && hundredths(drawn) == 100
                       ? tile(face, index).copy()
                       : drawer().draw(index, faceColour(face, style.look), look, drawn);
    if (style.cues || style.look == Look::highContrast)
        artgen::paintCue(image, cueOf(mark), look, drawn);
    return enlarged(image, scaledSize(tile(face, index).size(), scale));
}

const QImage& Artwork::tile(Face face, int index, Mark mark, TileStyle style, qreal scale) const {
    const int at = hundredths(scale);
    if (at == 100 && style.look == Look::standard && !style.cues) return tile(face, index);
    const bool marked = style.cues || style.look == Look::highContrast;
    const DrawnKey key{
        static_cast<int>(face),       index,      static_cast<int>(marked ? mark : Mark::none),
        static_cast<int>(style.look), style.cues, at};
    auto found = drawn_.find(key);
    if (found == drawn_.end())
        found = drawn_.emplace(key, drawTile(face, index, mark, style, at / 100.0)).first;
    return found->second;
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
