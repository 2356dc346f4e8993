// The tile pictures and icons of the game, loaded from the resources compiled
// into the program.
#pragma once

#include "layout.h"
#include "view.h"

#include <array>

#include <QIcon>
#include <QImage>

namespace kolvash::ui {

class Artwork {
public:
    // Loads the plain tile pictures and both icons; a missing or unreadable
    // resource ends the program, since they are built into it.
    Artwork();

    // The picture of kind index + 1 (index 0..33) with the given face:
    // 56 x 68, premultiplied ARGB with alpha 0 in the two transparent corners.
    // Hinted and highlighted pictures are made the first time they are asked
    // for, from the plain picture and their stored file.
    const QImage& tile(Face face, int index) const;
    // The sun at 32 and 16 pixels: the window's icon.
    const QIcon& programIcon() const { return programIcon_; }
    // The sun's 32 x 32 image, shown by the version dialog.
    const QImage& programIcon32() const { return sun32_; }
    // The speech balloon's 32 x 32 image, shown by the stalemate notice and
    // the congratulations dialog.
    const QImage& notice32() const { return notice32_; }

private:
    mutable std::array<std::array<QImage, kKinds>, kFaces> tiles_;
    QIcon programIcon_;
    QImage sun32_;
    QImage notice32_;
};

} // namespace kolvash::ui
