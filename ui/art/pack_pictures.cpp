// kolvash-pack-pictures OUTPUT.cpp FILE...: decodes every image of the
// stored pictures (GIF and ICO files) at build time, with Qt's own decoders,
// and writes their pixels as C++ data that the game shows without decoding
// or copying: a GIF's pixels as entries of a colour table (a GIF holds at
// most 256 colours), an icon's as premultiplied ARGB words. The images follow
// the order of the files, and within a file the order of its images.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Packed {
    std::string pixels;  // the words of every icon, as C++ text
    std::string entries; // the bytes of every tile, as C++ text
    std::string colours; // the colour tables of every tile, as C++ text
    std::string table;   // each image's entry
    size_t words = 0;
    size_t bytes = 0;
    size_t colourWords = 0;
    int images = 0;
};

void appendNumber(std::string& out, const char* format, unsigned value, size_t count) {
    char number[16];
    std::snprintf(number, sizeof number, format, value);
    out += number;
    out += count % 16 == 0 ? "\n" : "";
}

void packWords(const QImage& decoded, Packed& out) {
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.table += "    {" + std::to_string(image.width()) + ", " + std::to_string(image.height()) +
                 ", kPixels + " + std::to_string(out.words) + ", nullptr, nullptr, 0},\n";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            appendNumber(out.pixels, "0x%08X,", line[x], ++out.words);
    }
}

// The picture as entries of its colour table, every clear pixel the clear
// entry 0; nothing when it has more than 256 colours.
std::optional<QImage> byColourTable(const QImage& decoded) {
    const QImage straight = decoded.convertToFormat(QImage::Format_ARGB32);
    QImage image(straight.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        uchar* entries = image.scanLine(y);
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb colour = qAlpha(line[x]) == 0 ? 0 : line[x];
            qsizetype entry = colours.indexOf(colour);
            if (entry < 0) {
                if (colours.size() == 256) return std::nullopt;
                entry = colours.size();
                colours.push_back(colour);
            }
            entries[x] = static_cast<uchar>(entry);
        }
    }
    image.setColorTable(colours);
    return image;
}

// False when the picture cannot be shown from a colour table exactly as
// decoded.
bool packEntries(const QImage& decoded, Packed& out) {
    const std::optional<QImage> image = byColourTable(decoded);
    const QImage::Format shown = QImage::Format_ARGB32_Premultiplied;
    if (!image || image->convertToFormat(shown) != decoded.convertToFormat(shown)) return false;
    out.table += "    {" + std::to_string(image->width()) + ", " + std::to_string(image->height()) +
                 ", nullptr, kEntries + " + std::to_string(out.bytes) + ", kColours + " +
                 std::to_string(out.colourWords) + ", " + std::to_string(image->colorCount()) +
                 "},\n";
    for (int y = 0; y < image->height(); ++y) {
        const uchar* line = image->constScanLine(y);
        for (int x = 0; x < image->width(); ++x)
            appendNumber(out.entries, "%u,", line[x], ++out.bytes);
    }
    for (const QRgb colour : image->colorTable())
        appendNumber(out.colours, "0x%08X,", colour, ++out.colourWords);
    return true;
}

bool packFile(const QString& path, Packed& out) {
    QImageReader reader(path);
    const bool byTable = path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive);
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        const QImage image = count > 1 && !reader.jumpToImage(i) ? QImage() : reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "kolvash-pack-pictures: cannot read image %d of %s: %s\n", i,
                         qPrintable(path), qPrintable(reader.errorString()));
            return false;
        }
        if (!byTable) {
            packWords(image, out);
        } else if (!packEntries(image, out)) {
            std::fprintf(stderr, "kolvash-pack-pictures: image %d of %s has no exact table\n", i,
                         qPrintable(path));
            return false;
        }
        ++out.images;
    }
    return true;
}

std::string source(const Packed& packed) {
    return "// Made by kolvash-pack-pictures from the stored pictures.\n"
           "#include \"packed_pictures.h\"\n\n"
           "namespace kolvash::ui {\n"
           "namespace {\n\n"
           "const uint32_t kPixels[] = {\n" +
           packed.pixels +
           "0};\n\n"
           "const uint8_t kEntries[] = {\n" +
           packed.entries +
           "0};\n\n"
           "const uint32_t kColours[] = {\n" +
           packed.colours +
           "0};\n\n"
           "} // namespace\n\n"
           "const PackedPicture kPackedPictures[] = {\n" +
           packed.table + "};\nconst int kPackedPictureCount = " + std::to_string(packed.images) +
           ";\n\n} // namespace kolvash::ui\n";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: kolvash-pack-pictures OUTPUT.cpp FILE...\n", stderr);
        return 2;
    }
    Packed packed;
    for (int i = 2; i < argc; ++i)
        if (!packFile(QString::fromLocal8Bit(argv[i]), packed)) return 1;
    QFile out(QString::fromLocal8Bit(argv[1]));
    const std::string text = source(packed);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
        return 1;
    return 0;
}
