#include "artwork.h"

#include "gif_picture.h"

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

// Every stored tile is read by the quick indexed reader; Qt's decoder stays
// for any file that reader leaves alone.
QImage decode(const TileFile& file) {
    if (const std::optional<IndexedPicture> picture = readIndexed(file.bytes))
        return picture->image();
    QBuffer buffer;
    buffer.setData(file.bytes);
    QImageReader reader(&buffer, "gif");
    return loadImage(reader, file.path);
}

// The three pictures of one kind: the plain one decoded, the hinted and
// highlighted ones given its indices where their files allow, else decoded.
std::array<QImage, kFaces> loadKind(int index) {
    const TileFile plainFile = tileFile(static_cast<int>(Face::plain), index);
    const std::optional<IndexedPicture> plain = readIndexed(plainFile.bytes);
    std::array<QImage, kFaces> pictures;
    for (int face = 0; face < kFaces; ++face) {
        const TileFile file = face == 0 ? plainFile : tileFile(face, index);
        const std::optional<IndexedPicture> made =
            plain ? withColoursOf(*plain, plainFile.bytes, file.bytes) : std::nullopt;
        pictures[static_cast<std::size_t>(face)] = made ? made->image() : decode(file);
    }
    return pictures;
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
    for (int index = 0; index < kKinds; ++index) {
        const std::array<QImage, kFaces> pictures = loadKind(index);
        for (std::size_t face = 0; face < kFaces; ++face)
            tiles_[face][static_cast<std::size_t>(index)] = pictures[face];
    }
    const std::array<QImage, 2> sun = loadIcon("sun");
    sun32_ = sun[0];
    programIcon_.addPixmap(QPixmap::fromImage(sun[0]));
    programIcon_.addPixmap(QPixmap::fromImage(sun[1]));
    notice32_ = loadIcon("notice")[0];
}

const QImage& Artwork::tile(Face face, int index) const {
    Q_ASSERT(index >= 0 && index < kKinds);
    return tiles_.at(static_cast<std::size_t>(face)).at(static_cast<std::size_t>(index));
}

} // namespace kolvash::ui
