// The marks of the 34 faces: coins, bamboo sticks, the bird and the brush
// glyphs of the numerals, winds and dragons. Every mark is drawn at a scale:
// the canvas has `scale` pixels for each pixel of the 56 x 68 tile, and at
// scale 1 it is the stored picture pixel for pixel.
#pragma once

#include <functional>

#include <QColor>
#include <QPainter>

#include "canvas.h"
#include "glyphs.h"

namespace kolvash::artgen {

// Draws the marks of picture index 0..33 onto a blank tile.
// `bold` asks for the high-contrast look's bolder coins. Without `painted`
// the marks that are painted rather than plotted (the glyphs and the bird)
// are left out, for paintMarks() to paint smoothly onto the finished picture.
void drawFace(Canvas& tile, int index, const FaceGlyphs& glyphs, double scale, bool bold = false,
              bool painted = true);

// The colour each ink is painted in.
using InkColours = std::function<QColor(Ink)>;
// Paints the bird in the tile's pixels.
void paintBird(QPainter& painter, const InkColours& colour);

// Paints with QPainter, without antialiasing, onto the canvas, in the tile's
// pixels scaled by `scale`: `paint` draws in colours from inkColour() and
// each opaque pixel becomes its ink.
void paintOnto(Canvas& canvas, double scale, const std::function<void(QPainter&)>& paint);
QColor inkColour(Ink ink);

// The circles 1..9 and bamboo 1..9; bamboo 1 is the bird.
void drawBird(Canvas& tile, double scale);
// The scale of the canvas and whether the coins are the bold ones.
struct CoinPen {
    double scale = 1.0;
    bool bold = false;
};
void drawCircles(Canvas& tile, int count, CoinPen pen);
void drawBamboo(Canvas& tile, int count, double scale);

} // namespace kolvash::artgen
