// The bird of bamboo 1: a dark-purple fan of tail feathers at the top, green
// wings spread wide below it, a red eye spot at the upper left of the wings
// and two red legs.
#include <array>

#include <QImage>
#include <QPolygonF>

#include "faces.h"

namespace kolvash::artgen {
namespace {

void paintFan(QPainter& p, const InkColours& inkColour) {
    p.setPen(Qt::NoPen);
    p.setBrush(inkColour(Ink::Purple));
    // drawPie counts angles in sixteenths of a degree, anticlockwise from three o'clock: the fan
    // runs from 12 to 168 degrees, evenly about the vertical.
    p.drawPie(QRectF(5.5, 8, 37, 34), 12 * 16, 156 * 16);
    // Face-coloured quills part the fan into feathers.
    p.setPen(QPen(inkColour(Ink::Face), 1));
    const QPointF hub(23.5, 25);
    for (QPointF tip :
         {QPointF(9, 17), QPointF(16, 10), QPointF(23.5, 8), QPointF(31, 10), QPointF(38, 17)}) {
        // Each quill runs from 45% to 88% of the way from hub to tip, leaving purple at both ends;
        // the middle one goes from y 17.35 up to y 10.04.
        p.drawLine(hub + (tip - hub) * 0.45, tip + (hub - tip) * 0.12);
    }
}

void paintWings(QPainter& p, const InkColours& inkColour) {
    static const std::array<QPointF, 16> outline = {{
        {23.5, 23},
        {14, 24},
        {4, 27},
        {9, 30},
        {5, 34},
        {12, 35},
        {10, 39},
        {18, 39},
        {23.5, 44},
        {29, 39},
        {37, 39},
        {35, 35},
        {42, 34},
        {38, 30},
        {43, 27},
        {33, 24},
    }};
    p.setPen(Qt::NoPen);
    p.setBrush(inkColour(Ink::Green));
    p.drawPolygon(outline.data(), static_cast<int>(outline.size()));
    // Face-coloured lines mark the feathers of the wings.
    p.setPen(QPen(inkColour(Ink::Face), 1));
    p.drawLine(QPointF(20.5, 29.5), QPointF(10.5, 32.5));
    p.drawLine(QPointF(21.5, 33.5), QPointF(13.5, 37.5));
    p.drawLine(QPointF(26.5, 29.5), QPointF(36.5, 32.5));
    p.drawLine(QPointF(25.5, 33.5), QPointF(33.5, 37.5));
    p.setPen(Qt::NoPen);
    p.setBrush(inkColour(Ink::Red));
    p.drawEllipse(QRectF(10, 25, 5, 4));
}

void paintLegs(QPainter& p, const InkColours& inkColour) {
    p.setPen(QPen(inkColour(Ink::Red), 1));
    p.drawLine(QPointF(21.5, 44.5), QPointF(19.5, 50.5));
    p.drawLine(QPointF(25.5, 44.5), QPointF(27.5, 50.5));
    p.drawLine(QPointF(16.5, 51.5), QPointF(21.5, 51.5));
    p.drawLine(QPointF(25.5, 51.5), QPointF(30.5, 51.5));
}

} // namespace

// Ink::Face becomes kPlainFace here; paintOnto() matches against the same face colour, and the two
// must agree or painted Face pixels would be lost.
QColor inkColour(Ink ink) {
    return QColor::fromRgb(inkRgb(ink, kPlainFace));
}

void paintOnto(Canvas& canvas, double scale, const std::function<void(QPainter&)>& paint) {
    QImage image(canvas.width(), canvas.height(), QImage::Format_ARGB32);
    // A new QImage starts with uninitialised pixels; this fill lets the loop below tell painted
    // pixels from untouched ones by their alpha.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Antialiased edges would mix colours, and a mixed colour that equals no ink would be dropped.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (scale != 1.0) painter.scale(scale, scale);
    paint(painter);
    painter.end();
    // Only these inks survive the way back: a pixel painted in Black, Gold or Grey matches none
    // and leaves the canvas as it was.
    constexpr std::array<Ink, 6> inks = {Ink::Face, Ink::Red,   Ink::DarkRed,
                                         Ink::Blue, Ink::Green, Ink::Purple};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (qAlpha(rgb) == 0) continue;
            for (Ink ink : inks) {
                if ((rgb & 0xFFFFFF) == inkRgb(ink, kPlainFace)) canvas.set(x, y, ink);
            }
        }
    }
}

// The order matters: the wings begin at y 23 and so cover the fan's lower point at y 25.
void paintBird(QPainter& p, const InkColours& colour) {
    paintFan(p, colour);
    paintWings(p, colour);
    paintLegs(p, colour);
}

void drawBird(Canvas& tile, double scale) {
    paintOnto(tile, scale, [](QPainter& p) { paintBird(p, inkColour); });
}

} // namespace kolvash::artgen
