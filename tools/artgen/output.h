#pragma once

#include <QImage>
#include <QString>

namespace kolvash::artgen {

// Saves a PNG with fixed resolution and no text, so repeated runs give
// identical files. Throws on failure.
void savePng(QImage image, const QString& path);

// Scales by whole or fractional factors without smoothing.
QImage scaledCrisp(const QImage& image, int width, int height);

} // namespace kolvash::artgen
