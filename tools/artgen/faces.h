// The marks of the 34 faces: coins, bamboo sticks, the bird and the brush
// glyphs of the numerals, winds and dragons.
#pragma once

#include <functional>

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include "canvas.h"

namespace kolvash::artgen {

struct GlyphStyle {
    double coverage = 0.5; // a pixel is inked when the glyph covers this much of it
    double widen = 1.0;    // how much wider than its proportions the glyph may grow
};

// The brush font the glyphs come from, loaded from the system's font files.
class BrushFont {
public:
    BrushFont(); // throws when the font is not installed
    // Draws `text` in `ink`, its outline scaled to fill `box`, cleaned to
    // whole pixels of the one ink.
    void draw(Canvas& canvas, const QString& text, QRect box, Ink ink, GlyphStyle style) const;

private:
    QString family_;
};

// Draws the marks of picture index 0..33 onto a blank tile.
void drawFace(Canvas& tile, int index, const BrushFont& font);

// Paints with QPainter, without antialiasing, onto the canvas: `paint` draws
// in colours from inkColour() and each opaque pixel becomes its ink.
void paintOnto(Canvas& canvas, const std::function<void(QPainter&)>& paint);
QColor inkColour(Ink ink);

// The circles 1..9 and bamboo 1..9; bamboo 1 is the bird.
void drawBird(Canvas& tile);
void drawCircles(Canvas& tile, int count);
void drawBamboo(Canvas& tile, int count);

} // namespace kolvash::artgen
