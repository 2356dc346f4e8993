#include "picture.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "faces.h"
#include "icons.h"
#include "tile.h"

namespace kolvash::artgen {
namespace {

// How many grid cells each picture pixel has across: at least four to a tile
// pixel, for smooth edges; from four times up each pixel is one cell, its
// steps too small to see. The stored size is drawn on its own pixels. The
// time to draw grows with the cells: about 0.3 microseconds each.
int fineness(double scale) {
    if (scale == 1.0 || scale >= 4) return 1;
    return static_cast<int>(std::ceil(4 / scale));
}

int scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

// The four channels of a colour, to add up; alpha 0 for a clear cell.
struct Channels {
    Channels() = default;
    explicit Channels(QRgb rgb) : r(qRed(rgb)), g(qGreen(rgb)), b(qBlue(rgb)), a(255) {}
    Channels& operator+=(const Channels& o) {
        r += o.r, g += o.g, b += o.b, a += o.a;
        return *this;
    }
    // The mean of n cells; `reciprocal` is 65536 / n rounded, which spares
    // a division per channel and pixel.
    QRgb mean(int reciprocal) const {
        auto of = [reciprocal](int sum) { return (sum * reciprocal + 0x8000) >> 16; };
        return qRgba(of(r), of(g), of(b), of(a));
    }
    int r = 0, g = 0, b = 0, a = 0;
};

} // namespace

// The brush glyphs and the bird painted smoothly onto a tile drawn at `scale`.
void TileDrawer::paintMarks(QImage& tile, int index, QRgb face, TileLook look, double scale) const {
    const std::vector<GlyphMark>& glyphs = glyphs_[static_cast<std::size_t>(index)];
    if (glyphs.empty() && index != 19) return;
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    auto colour = [face, look](Ink ink) { return QColor::fromRgb(lookRgb(ink, face, look, true)); };
    if (index == 19) paintBird(painter, colour);
    for (const GlyphMark& glyph : glyphs) painter.fillPath(glyph.outline, colour(glyph.ink));
}

namespace {

// The premultiplied mean of a picture pixel's k x k grid cells.
class Mean {
public:
    void add(std::optional<QRgb> rgb) {
        ++count_;
        if (!rgb) return;
        r_ += qRed(*rgb), g_ += qGreen(*rgb), b_ += qBlue(*rgb), a_ += 255;
    }
    QRgb premultiplied() const {
        auto at = [this](int sum) { return (sum + count_ / 2) / count_; };
        return qRgba(at(r_), at(g_), at(b_), at(a_));
    }

private:
    int r_ = 0, g_ = 0, b_ = 0, a_ = 0, count_ = 0;
};

// Each picture pixel the mean of its k x k grid cells; `sample` gives a
// cell's colour, nothing where it is clear.
template <typename Sample>
QImage averaged(QSize size, int k, const Sample& sample) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            Mean mean;
            for (int j = 0; j < k; ++j) {
                for (int i = 0; i < k; ++i) mean.add(sample(x * k + i, y * k + j));
            }
            row[x] = mean.premultiplied();
        }
    }
    return image;
}

// The stored picture's pixels: each ink its colour, opaque, the corners clear.
QImage picture(const Canvas& tile, QRgb face) {
    QImage image(tile.width(), tile.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < tile.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            const Ink ink = tile.at(x, y);
            row[x] = ink == Ink::Clear ? 0u : 0xFF000000 | inkRgb(ink, face);
        }
    }
    return image;
}

QRgb highContrastRgb(Ink ink, QRgb face, bool onFace) {
    switch (ink) {
    case Ink::Grey: // the coins' light rings take the face colour
        return onFace ? face : 0xDFDFDF;
    case Ink::Red:
        return 0x900000;
    case Ink::DarkRed:
        return 0x600000;
    case Ink::Green:
        return 0x005000;
    case Ink::Face:
        return face;
    default:
        return inkRgb(ink, face);
    }
}

QImage iconPicture(double scale,
                   const std::function<std::optional<std::uint8_t>(double, double)>& colourAt) {
    const int k = fineness(scale);
    const double step = scale * k;
    return averaged(QSize(scaled(32, scale), scaled(32, scale)), k,
                    [&](int x, int y) -> std::optional<QRgb> {
                        const auto c = colourAt((x + 0.5) / step, (y + 0.5) / step);
                        if (!c) return std::nullopt;
                        return kVgaPalette[*c];
                    });
}

// The cues lie on the face's border inside the outline: `from` tile pixels
// from the face's edge, `width` wide, clear of the marks' box.
struct CueBand {
    double from;
    double width;
    QColor colour;
};

CueBand cueBand(TileLook look, MarkCue cue) {
    if (look == TileLook::highContrast) return {0, 4, Qt::black};
    switch (cue) {
    case MarkCue::hint:
        return {1, 3, QColor(0x007F00)};
    case MarkCue::selected:
        return {1, 3, QColor(0x0000BF)};
    default:
        return {1, 3, QColor(0xF00000)};
    }
}

QRectF outerOf(const CueBand& band) {
    return QRectF(band.from, band.from, kFaceWidth - 2 * band.from, kFaceHeight - 2 * band.from);
}

// Hint: a triangle in each corner of the face.
QPainterPath cornerTriangles(const CueBand& band, TileLook look) {
    const double leg = look == TileLook::highContrast ? 11 : 6;
    const QRectF r = outerOf(band);
    QPainterPath path;
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const double dx = corner.x() < kFaceWidth / 2.0 ? leg : -leg;
        const double dy = corner.y() < kFaceHeight / 2.0 ? leg : -leg;
        path.addPolygon(QPolygonF({corner, corner + QPointF(dx, 0), corner + QPointF(0, dy)}));
        path.closeSubpath();
    }
    return path;
}

// Selected: a solid frame.
QPainterPath solidFrame(const CueBand& band) {
    const QRectF r = outerOf(band);
    QPainterPath path;
    path.addRect(r);
    path.addRect(r.adjusted(band.width, band.width, -band.width, -band.width));
    return path;
}

// The next pair of the demonstration: the frame in dashes.
QPainterPath dashedFrame(const CueBand& band) {
    const QRectF r = outerOf(band);
    constexpr double dash = 4;
    QPainterPath path;
    for (double x = r.left(); x < r.right(); x += 2 * dash) {
        const double w = std::min(dash, r.right() - x);
        path.addRect(QRectF(x, r.top(), w, band.width));
        path.addRect(QRectF(x, r.bottom() - band.width, w, band.width));
    }
    for (double y = r.top(); y < r.bottom(); y += 2 * dash) {
        const double h = std::min(dash, r.bottom() - y);
        path.addRect(QRectF(r.left(), y, band.width, h));
        path.addRect(QRectF(r.right() - band.width, y, band.width, h));
    }
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace

void paintCue(QImage& tile, MarkCue cue, TileLook look, double scale) {
    if (cue == MarkCue::none) return;
    const CueBand band = cueBand(look, cue);
    const QPainterPath shape = cue == MarkCue::hint       ? cornerTriangles(band, look)
                               : cue == MarkCue::selected ? solidFrame(band)
                                                          : dashedFrame(band);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing, scale != 1.0);
    painter.scale(scale, scale);
    painter.fillPath(shape, band.colour);
}

QRgb lookRgb(Ink ink, QRgb face, TileLook look, bool onFace) {
    return look == TileLook::highContrast ? highContrastRgb(ink, face, onFace) : inkRgb(ink, face);
}

QImage drawTilePicture(int index, const FaceGlyphs& glyphs, QRgb face, TileLook look,
                       double scale) {
    return TileDrawer(glyphs).draw(index, face, look, scale);
}

const Canvas& TileDrawer::inks(int index, TileLook look, double step) {
    if (step != step_) blank_.clear(), inks_.clear(), step_ = step;
    const int l = static_cast<int>(look);
    const auto found = inks_.find({l, index});
    if (found != inks_.end()) return found->second;
    const Frame frame = look == TileLook::highContrast ? Frame::strong : Frame::thin;
    auto blank = blank_.find(l);
    if (blank == blank_.end()) blank = blank_.emplace(l, blankTile(step, frame)).first;
    Canvas tile = blank->second;
    // Drawn larger, the glyphs and the bird are painted afterwards, smoothly,
    // straight onto the picture.
    drawFace(tile, index, glyphs_, step, frame == Frame::strong, step == 1.0);
    return inks_.emplace(std::pair(l, index), std::move(tile)).first->second;
}

QImage TileDrawer::draw(int index, QRgb face, TileLook look, double scale) {
    if (scale == 1.0 && look == TileLook::standard) return picture(drawTile(index, glyphs_), face);
    const int k = fineness(scale);
    const double step = scale * k;
    const Canvas& fine = inks(index, look, step);
    // The premultiplied colour of each ink on the edge and on the face.
    std::array<std::array<Channels, kInks>, 2> colours{};
    for (std::size_t ink = 1; ink < kInks; ++ink) {
        colours[0][ink] = Channels(lookRgb(static_cast<Ink>(ink), face, look, false));
        colours[1][ink] = Channels(lookRgb(static_cast<Ink>(ink), face, look, true));
    }
    const int faceRight = static_cast<int>(kFaceWidth * step);
    const int faceBottom = static_cast<int>(kFaceHeight * step);
    QImage image(scaled(kTileWidth, scale), scaled(kTileHeight, scale),
                 QImage::Format_ARGB32_Premultiplied);
    const int reciprocal = (65536 + k * k / 2) / (k * k);
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            Channels sum;
            for (int j = y * k; j < (y + 1) * k && j < fine.height(); ++j) {
                const Ink* row = fine.row(j);
                for (int i = x * k; i < (x + 1) * k && i < fine.width(); ++i) {
                    const bool onFace = j < faceBottom && i < faceRight;
                    sum += colours[onFace][static_cast<std::size_t>(row[i])];
                }
            }
            out[x] = sum.mean(reciprocal);
        }
    }
    if (step != 1.0) paintMarks(image, index, face, look, scale);
    return image;
}

QImage drawSunPicture(double scale) {
    return iconPicture(scale, [](double x, double y) { return sunColourAt(32, x, y); });
}

QImage drawNoticePicture(double scale) {
    return iconPicture(scale, [](double x, double y) { return noticeColourAt(32, x, y); });
}

} // namespace kolvash::artgen
