// Colour as people see it, for the artwork's tests: WCAG's relative
// luminance and contrast ratio, CIEDE2000 colour difference, and the
// published simulations of colour-vision deficiency (Machado, Oliveira and
// Fernandes 2009, severity 1.0) and of a greyscale screen.
#pragma once

#include <array>

#include <QRgb>

namespace kolvash::ui::test {

enum class Vision { normal, greyscale, protanopia, deuteranopia, tritanopia };
inline constexpr Vision kVisions[] = {Vision::normal, Vision::greyscale, Vision::protanopia,
                                      Vision::deuteranopia, Vision::tritanopia};
const char* visionName(Vision vision);

double relativeLuminance(QRgb rgb);
double contrastRatio(QRgb a, QRgb b);
// The colour as seen with that vision, in sRGB.
QRgb seenWith(Vision vision, QRgb rgb);
double ciede2000(QRgb a, QRgb b);
// The same between two CIELAB colours (L*, a*, b*).
double ciede2000Lab(const std::array<double, 3>& a, const std::array<double, 3>& b);

} // namespace kolvash::ui::test
