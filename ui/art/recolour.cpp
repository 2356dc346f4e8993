#include "recolour.h"

#include <utility>
#include <vector>

namespace kolvash::ui {
namespace {

// The signature and the logical screen descriptor come before the table.
constexpr qsizetype kTableStart = 13;
constexpr qsizetype kPacked = 10;

// Where the global colour table ends; nothing without one.
std::optional<qsizetype> tableEnd(QByteArrayView gif) {
    if (gif.size() < kTableStart || !(gif.startsWith("GIF87a") || gif.startsWith("GIF89a")))
        return std::nullopt;
    const auto packed = static_cast<unsigned char>(gif[kPacked]);
    if ((packed & 0x80) == 0) return std::nullopt;
    const qsizetype end = kTableStart + 3 * (qsizetype(2) << (packed & 0x07));
    return end <= gif.size() ? std::optional(end) : std::nullopt;
}

QRgb entry(QByteArrayView gif, qsizetype index) {
    const qsizetype at = kTableStart + 3 * index;
    return qRgb(static_cast<unsigned char>(gif[at]), static_cast<unsigned char>(gif[at + 1]),
                static_cast<unsigned char>(gif[at + 2]));
}

// Each colour of the plain table to the other table's colour at the same
// entry. A tile's table has eight entries and its pixels come in long runs of
// one colour, so a short list that remembers its last hit does the lookup.
class ColourMap {
public:
    // False when one plain colour would have to become two.
    bool add(QRgb from, QRgb to) {
        if (const QRgb* known = find(from)) return *known == to;
        pairs_.emplace_back(from, to);
        return true;
    }
    const QRgb* find(QRgb from) {
        if (last_ < pairs_.size() && pairs_[last_].first == from) [[likely]]
            return &pairs_[last_].second;
        for (last_ = 0; last_ < pairs_.size(); ++last_)
            if (pairs_[last_].first == from) return &pairs_[last_].second;
        return nullptr;
    }

private:
    std::vector<std::pair<QRgb, QRgb>> pairs_;
    std::size_t last_ = 0;
};

std::optional<ColourMap> colourMap(QByteArrayView plain, QByteArrayView other, qsizetype end) {
    ColourMap map;
    for (qsizetype i = 0; kTableStart + 3 * i < end; ++i)
        if (!map.add(entry(plain, i), entry(other, i))) return std::nullopt;
    return map;
}

// A picture kept by its colour table takes the other colours entry by entry
// of that table, its pixels left as they are.
std::optional<QImage> recolouredTable(const QImage& plain, ColourMap& map) {
    QList<QRgb> table = plain.colorTable();
    for (QRgb& colour : table) {
        if (qAlpha(colour) == 0) continue;
        const QRgb* to = map.find(colour);
        if (qAlpha(colour) != 255 || !to) return std::nullopt;
        colour = *to;
    }
    QImage image = plain;
    image.setColorTable(table);
    return image;
}

} // namespace

std::optional<QImage> recoloured(const QImage& plain, QByteArrayView plainFile,
                                 QByteArrayView otherFile) {
    const std::optional<qsizetype> end = tableEnd(plainFile);
    if (!end || plainFile.size() != otherFile.size() || tableEnd(otherFile) != end ||
        plainFile.first(kTableStart) != otherFile.first(kTableStart) ||
        plainFile.sliced(*end) != otherFile.sliced(*end) ||
        (plain.format() != QImage::Format_ARGB32_Premultiplied &&
         plain.format() != QImage::Format_Indexed8))
        return std::nullopt;
    std::optional<ColourMap> map = colourMap(plainFile, otherFile, *end);
    if (!map) return std::nullopt;
    if (plain.format() == QImage::Format_Indexed8) return recolouredTable(plain, *map);
    QImage image = plain;
    uchar* bits = image.bits(); // one detach for the whole picture
    const int width = image.width(), height = image.height();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            // Transparent pixels stay as they are; an opaque colour not in
            // the table means the picture is not the plain file's.
            if (qAlpha(row[x]) == 0) continue;
            const QRgb* to = map->find(row[x]);
            if (qAlpha(row[x]) != 255 || !to) return std::nullopt;
            row[x] = *to;
        }
    }
    return image;
}

} // namespace kolvash::ui
