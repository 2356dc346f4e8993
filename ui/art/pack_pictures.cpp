// kolvash-pack-pictures OUTPUT.cpp FILE...: decodes every image of the
// stored pictures (GIF and ICO files) at build time, with Qt's own decoders,
// and writes their pixels (premultiplied ARGB) as C++ data that the game
// shows without decoding or copying. The images follow the order of the
// files, and within a file the order of its images.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Packed {
    std::string pixels; // the words of every image, as C++ text
    std::string table;  // each image's entry
    size_t words = 0;
    int images = 0;
};

void pack(const QImage& decoded, Packed& out) {
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.table += "    {" + std::to_string(image.width()) + ", " + std::to_string(image.height()) +
                 ", kPixels + " + std::to_string(out.words) + "},\n";
    char word[16];
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            std::snprintf(word, sizeof word, "0x%08X,", line[x]);
            out.pixels += word;
            out.pixels += ++out.words % 8 == 0 ? "\n" : "";
        }
    }
    ++out.images;
}

bool packFile(const QString& path, Packed& out) {
    QImageReader reader(path);
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        const QImage image = count > 1 && !reader.jumpToImage(i) ? QImage() : reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "kolvash-pack-pictures: cannot read image %d of %s: %s\n", i,
                         qPrintable(path), qPrintable(reader.errorString()));
            return false;
        }
        pack(image, out);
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
           "\n};\n\n"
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
