// The tile pictures and icons of the game, loaded from the resources compiled
// into the program.
#pragma once

#include "layout.h"
#include "view.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <QIcon>
#include <QImage>

namespace kolvash::artgen {
struct GlyphMark;
class TileDrawer;
} // namespace kolvash::artgen

namespace kolvash::ui {

// How the tiles are drawn: the standard look of the stored pictures, or one
// with strong outlines and darker marks for players who see poorly.
enum class Look : uint8_t { standard, highContrast };
// A shape cue drawn on the tile, so that the marks are told apart without colour.
enum class Mark : uint8_t { none, hint, selected, nextPair };
struct TileStyle {
    Look look = Look::standard;
    bool cues = false; // draw the shape cue of the tile's mark
};

class Artwork {
public:
    // Loads the plain tile pictures and both icons; a missing or unreadable
    // resource ends the program, since they are built into it.
    Artwork();
    ~Artwork();

    // The picture of kind index + 1 (index 0..33) with the given face:
    // 56 x 68, alpha 0 in the two transparent corners, as 8-bit entries of
    // a colour table (a quarter of the pages of ARGB words). The plain ones
    // are shown from the program's read-only data; hinted and highlighted
    // ones are made the first time they are asked for, from the plain
    // picture under their stored file's colours (or from the file decoded,
    // as premultiplied ARGB, should it differ in more than its colours).
    const QImage& tile(Face face, int index) const;
    // The picture of kind index + 1 with the given face, drawn for `scale`
    // device pixels per logical pixel: round(56 * scale) x round(68 * scale),
    // premultiplied ARGB, transparent corners as above. At scale 1 with the
    // standard look and no cues it is exactly tile(face, index), whatever
    // its format. The mark is
    // drawn in the high-contrast look always, in the standard look only with
    // cues. The scale counts in hundredths; beyond 8 the picture is drawn at 8
    // and enlarged smoothly. Made on first use and kept for the artwork's
    // life (about 61 kB a picture at scale 2, 137 kB at 3), so the reference
    // stays valid.
    const QImage& tile(Face face, int index, Mark mark, TileStyle style, qreal scale) const;
    // The icons drawn at a scale, round(32 * scale) square: the sun (the
    // window's icon and the version dialog's picture) and the speech balloon
    // (the notices' picture).
    QImage sun(qreal scale) const;
    QImage notice(qreal scale) const;
    // The sun at 32 and 16 pixels: the window's icon.
    const QIcon& programIcon() const { return programIcon_; }
    // The sun's 32 x 32 image, shown by the version dialog.
    const QImage& programIcon32() const { return sun32_; }
    // The speech balloon's 32 x 32 image, shown by the stalemate notice and
    // the congratulations dialog.
    const QImage& notice32() const { return notice32_; }

private:
    // face, index, mark, look, cues, scale in hundredths
    using DrawnKey = std::tuple<int, int, int, int, bool, int>;
    using FaceGlyphs = std::array<std::vector<artgen::GlyphMark>, kKinds>;

    const FaceGlyphs& glyphs() const;
    QImage drawTile(artgen::TileDrawer& drawer, Face face, int index, Mark mark, TileStyle style,
                    qreal scale) const;
    void drawEveryKind(Face face, Mark mark, TileStyle style, int hundredths) const;

    mutable std::array<std::array<QImage, kKinds>, kFaces> tiles_;
    mutable std::map<DrawnKey, QImage> drawn_;
    // The icons drawn at other scales, by the scale in hundredths.
    mutable std::map<int, QImage> suns_;
    mutable std::map<int, QImage> notices_;
    // The brush glyphs' outlines, read when a tile is first drawn.
    mutable std::unique_ptr<FaceGlyphs> glyphs_;
    QIcon programIcon_;
    QImage sun32_;
    QImage notice32_;
};

} // namespace kolvash::ui
