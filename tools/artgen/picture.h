// The tiles and icons drawn at a scale as smooth images: drawn on a finer
// grid of inks, then each pixel averaged from its share of that grid, so
// edges are smooth and every stroke keeps its width in tile pixels.
#pragma once

#include <map>
#include <utility>

#include <map>
#include <utility>

#include <QImage>
#include <QRgb>

#include "glyphs.h"

namespace kolvash::artgen {

// How the tile is drawn: the stored pictures' colours and thin frame, or the
// high-contrast look: a strong frame, darker marks and coins ringed with
// the face colour.
enum class TileLook : std::uint8_t { standard, highContrast };

// Which mark the tile carries beside its face colour: a shape on its border
// that tells the marks apart without colour.
enum class MarkCue : std::uint8_t { none, hint, selected, nextPair };

// The colour of an ink in a look; `face` is the colour Ink::Face stands for
// and `onFace` says whether the ink lies on the face or on the edge.
QRgb lookRgb(Ink ink, QRgb face, TileLook look, bool onFace);

// Picture index 0..33 with the face colour `face`, drawn for `scale` pixels
// per tile pixel: round(56 * scale) x round(68 * scale), premultiplied ARGB,
// transparent outside the tile.
QImage drawTilePicture(int index, const FaceGlyphs& glyphs, QRgb face, TileLook look, double scale);

// The same, keeping what the three faces of a kind and all kinds at one
// scale share: the empty tile and each kind's inks, for the latest scale.
class TileDrawer {
public:
    explicit TileDrawer(const FaceGlyphs& glyphs) : glyphs_(glyphs) {}
    QImage draw(int index, QRgb face, TileLook look, double scale);

private:
    const Canvas& inks(int index, TileLook look, double step);
    void paintMarks(QImage& tile, int index, QRgb face, TileLook look, double scale) const;

    const FaceGlyphs& glyphs_;
    double step_ = 0;
    std::map<int, Canvas> blank_;                // by look
    std::map<std::pair<int, int>, Canvas> inks_; // by look and index
};

// Paints the cue of a mark onto a tile picture drawn at `scale`, on the face's
// border inside the marks' clear margin, so the face's marks never move.
void paintCue(QImage& tile, MarkCue cue, TileLook look, double scale);

// The 32-pixel sun and speech balloon drawn at a scale: round(32 * scale)
// square, premultiplied ARGB.
QImage drawSunPicture(double scale);
QImage drawNoticePicture(double scale);

} // namespace kolvash::artgen
