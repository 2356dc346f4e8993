#include "artwork.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

// The resources live in a static library, so the program has to register
// them itself; Q_INIT_RESOURCE only works outside a namespace.
static void initArtResources() {
    Q_INIT_RESOURCE(kolvash_art);
}

namespace kolvash::ui {
namespace {

// The file names of the plain, hinted and highlighted faces. The hinted and
// highlighted faces are stored as pictures of their own, made by the
// generator with the face colour replaced, rather than derived at start-up.
constexpr std::array<const char*, kFaces> kSetNames = {"pai", "gai", "yai"};

QImage loadImage(QImageReader& reader, const QString& path) {
    QImage image = reader.read();
    if (image.isNull()) {
        qFatal("cannot load %s: %s", qPrintable(path), qPrintable(reader.errorString()));
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadTile(int set, int index) {
    const QString path = QString(":/kolvash/art/pictures/%1%2.gif")
                             .arg(kSetNames[static_cast<std::size_t>(set)])
                             .arg(index + 1, 2, 10, QChar('0'));
    QImageReader reader(path);
    return loadImage(reader, path);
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
    for (int set = 0; set < kFaces; ++set) {
        for (int index = 0; index < kKinds; ++index) {
            tiles_[static_cast<std::size_t>(set)][static_cast<std::size_t>(index)] =
                loadTile(set, index);
        }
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
