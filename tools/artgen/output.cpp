/*
 * Writes images to disk as PNG and resizes them by nearest-pixel sampling, which adds no colours
 * between neighbours.
 */
#include "output.h"

#include <stdexcept>

#include <QImageWriter>

namespace kolvash::artgen {

// The image is a copy, so the caller's keeps its own resolution.
void savePng(QImage image, const QString& path) {
    image.setDotsPerMeterX(3780); // 96 dots per inch
    image.setDotsPerMeterY(3780);
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

QImage scaledCrisp(const QImage& image, int width, int height) {
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace kolvash::artgen
