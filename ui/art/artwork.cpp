#include "artwork.h"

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

const QImage& Artwork::tile(Face face, int index) const {
    Q_ASSERT(index >= 0 && index < kKinds);
    QImage& picture = tiles_.at(static_cast<std::size_t>(face)).at(static_cast<std::size_t>(index));
    if (picture.isNull())
        picture =
            makeFace(tiles_[0][static_cast<std::size_t>(index)], static_cast<int>(face), index);
    return picture;
}

namespace {

int hundredths(qreal scale) {
    return static_cast<int>(std::lround(scale * 100));
}

QImage smoothlyScaled(const QImage& image, qreal scale) {
    const QSize size(static_cast<int>(std::lround(image.width() * scale)),
                     static_cast<int>(std::lround(image.height() * scale)));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

const QImage& Artwork::tile(Face face, int index, Mark mark, TileStyle style, qreal scale) const {
    const int at = hundredths(scale);
    if (at == 100 && style.look == Look::standard && !style.cues) return tile(face, index);
    const DrawnKey key{static_cast<int>(face),       index,      static_cast<int>(mark),
                       static_cast<int>(style.look), style.cues, at};
    auto found = drawn_.find(key);
    if (found == drawn_.end())
        found = drawn_.emplace(key, smoothlyScaled(tile(face, index), at / 100.0)).first;
    return found->second;
}

QImage Artwork::sun(qreal scale) const {
    return hundredths(scale) == 100 ? sun32_ : smoothlyScaled(sun32_, scale);
}

QImage Artwork::notice(qreal scale) const {
    return hundredths(scale) == 100 ? notice32_ : smoothlyScaled(notice32_, scale);
}

} // namespace kolvash::ui
