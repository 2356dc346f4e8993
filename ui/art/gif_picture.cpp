#include "gif_picture.h"

#include <algorithm>
#include <array>
#include <span>

namespace kolvash::ui {
namespace {

// A GIF file starts with the signature (6 bytes) and the screen descriptor (7
// bytes, its flags in byte 10), then the global colour table.
constexpr qsizetype kFlags = 10;
constexpr qsizetype kTableStart = 13;
constexpr unsigned kHasTable = 0x80;
constexpr unsigned kInterlaced = 0x40;
constexpr unsigned kExtension = 0x21;
constexpr unsigned kImage = 0x2C;
constexpr unsigned kGraphicControl = 0xF9;
constexpr int kMaxCodes = 4096; // codes of 12 bits at the most

// Reads a file front to back; a read past the end gives 0 and marks it failed.
class Reader {
public:
    explicit Reader(QByteArrayView bytes, qsizetype at) : bytes_(bytes), at_(at) {}

    unsigned byte() {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    unsigned word() {
        const unsigned low = byte();
        return low | byte() << 8;
    }
    bool nextIs(unsigned value) const {
        return at_ < bytes_.size() && static_cast<unsigned char>(bytes_[at_]) == value;
    }
    bool failed() const { return failed_; }

    // A run of data sub-blocks, up to the empty one, joined.
    std::vector<std::uint8_t> subBlocks() {
        std::vector<std::uint8_t> data;
        for (unsigned size = byte(); size != 0 && !failed_; size = byte()) {
            if (at_ + size > bytes_.size()) {
                failed_ = true;
                break;
            }
            const auto* start = reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_);
            data.insert(data.end(), start, start + size);
            at_ += size;
        }
        return data;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_;
    bool failed_ = false;
};

// The number of entries in the global colour table, 0 when the file has none
// or is too short to hold it.
qsizetype globalEntries(QByteArrayView gif) {
    if (gif.size() < kTableStart) return 0;
    const auto flags = static_cast<unsigned char>(gif[kFlags]);
    if (!(flags & kHasTable)) return 0;
    const qsizetype entries = qsizetype{2} << (flags & 7);
    return gif.size() >= kTableStart + 3 * entries ? entries : 0;
}

std::vector<QRgb> globalColours(QByteArrayView gif, qsizetype entries) {
    std::vector<QRgb> colours;
    for (qsizetype at = kTableStart; at < kTableStart + 3 * entries; at += 3) {
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(gif[at + i]); };
        colours.push_back(qRgb(byte(0), byte(1), byte(2)));
    }
    return colours;
}

// Skips the extensions before the first image; the transparent entry that
// the last graphic control extension names, or -1.
int transparentEntry(Reader& in) {
    int transparent = -1;
    while (in.nextIs(kExtension)) {
        in.byte();
        const unsigned label = in.byte();
        const std::vector<std::uint8_t> data = in.subBlocks();
        if (label == kGraphicControl && data.size() >= 4)
            transparent = (data[0] & 1) ? data[3] : -1;
    }
    return transparent;
}

// The code table of GIF's LZW: the roots are the colour indices, two codes
// follow for clear and end, and every further code read adds one string, the
// previous code's string and the first index of the new one.
class CodeTable {
public:
    explicit CodeTable(unsigned minCodeSize)
        : roots_(1 << minCodeSize), firstSize_(static_cast<int>(minCodeSize) + 1) {
        for (int code = 0; code < roots_; ++code) {
            const auto i = static_cast<std::size_t>(code);
            length_[i] = 1;
            last_[i] = first_[i] = static_cast<std::uint8_t>(code);
        }
        clear();
    }

    int clearCode() const { return roots_; }
    int endCode() const { return roots_ + 1; }
    int codeSize() const { return size_; }
    int length(int code) const { return length_[static_cast<std::size_t>(code)]; }

    void clear() {
        next_ = roots_ + 2;
        size_ = firstSize_;
        previous_ = -1;
    }

    // Takes the code just read; false when the table has no string for it.
    bool take(int code) {
        const bool known = code < next_ || (code == next_ && previous_ >= 0 && next_ < kMaxCodes);
        if (!known) return false;
        if (previous_ >= 0 && next_ < kMaxCodes) add(code);
        previous_ = code;
        return true;
    }

    // Writes the string of `code` at `out`, which has room for it.
    void write(int code, std::uint8_t* out) const {
        for (int i = length(code) - 1; i >= 0; --i) {
            out[i] = last_[static_cast<std::size_t>(code)];
            code = prefix_[static_cast<std::size_t>(code)];
        }
    }

private:
    void add(int code) {
        const auto n = static_cast<std::size_t>(next_++);
        const auto p = static_cast<std::size_t>(previous_);
        prefix_[n] = static_cast<std::uint16_t>(previous_);
        length_[n] = static_cast<std::uint16_t>(length_[p] + 1);
        first_[n] = first_[p];
        last_[n] = first_[static_cast<std::size_t>(code)];
        if (next_ == 1 << size_ && size_ < 12) ++size_;
    }

    int roots_;
    int firstSize_;
    int next_ = 0;
    int size_ = 0;
    int previous_ = -1;
    std::array<std::uint16_t, kMaxCodes> prefix_;
    std::array<std::uint16_t, kMaxCodes> length_;
    std::array<std::uint8_t, kMaxCodes> first_;
    std::array<std::uint8_t, kMaxCodes> last_;
};

// The code of `size` bits at `bit`, least significant bit first; the data
// holds all its bits.
unsigned readCode(std::span<const std::uint8_t> data, std::size_t bit, int size) {
    const std::size_t at = bit / 8;
    std::uint32_t window = data[at];
    if (at + 1 < data.size()) window |= std::uint32_t{data[at + 1]} << 8;
    if (at + 2 < data.size()) window |= std::uint32_t{data[at + 2]} << 16;
    return (window >> (bit % 8)) & ((1u << size) - 1);
}

// The `count` indices that the LZW `data` codes, or nothing when it codes
// another number of them or is malformed.
std::optional<std::vector<std::uint8_t>> decodeLzw(std::span<const std::uint8_t> data,
                                                   unsigned minCodeSize, std::size_t count) {
    if (minCodeSize < 2 || minCodeSize > 8) return std::nullopt;
    CodeTable table(minCodeSize);
    std::vector<std::uint8_t> out(count);
    std::size_t written = 0, bit = 0;
    while (bit + static_cast<std::size_t>(table.codeSize()) <= data.size() * 8) {
        const int code = static_cast<int>(readCode(data, bit, table.codeSize()));
        bit += static_cast<std::size_t>(table.codeSize());
        if (code == table.clearCode()) {
            table.clear();
            continue;
        }
        if (code == table.endCode()) break;
        if (!table.take(code) || written + static_cast<std::size_t>(table.length(code)) > count)
            return std::nullopt;
        table.write(code, out.data() + written);
        written += static_cast<std::size_t>(table.length(code));
    }
    if (written != count) return std::nullopt;
    return out;
}

// The first image's indices: one frame filling the screen, drawn with the
// global colour table.
std::optional<std::vector<std::uint8_t>> frameIndices(Reader& in, unsigned width, unsigned height) {
    if (in.byte() != kImage) return std::nullopt;
    const unsigned left = in.word(), top = in.word();
    const bool fills = left == 0 && top == 0 && in.word() == width && in.word() == height;
    const unsigned flags = in.byte();
    if (!fills || (flags & (kHasTable | kInterlaced))) return std::nullopt;
    const unsigned minCodeSize = in.byte();
    const std::vector<std::uint8_t> data = in.subBlocks();
    if (in.failed()) return std::nullopt;
    return decodeLzw(data, minCodeSize, std::size_t{width} * height);
}

} // namespace

QImage IndexedPicture::image() const {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const std::uint8_t* index = indices.data();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = colours[*index++];
    }
    return image;
}

std::optional<IndexedPicture> readIndexed(QByteArrayView gif) {
    const qsizetype entries = globalEntries(gif);
    if (entries == 0 || !(gif.startsWith("GIF87a") || gif.startsWith("GIF89a")))
        return std::nullopt;
    Reader in(gif, 6);
    IndexedPicture picture;
    picture.width = static_cast<int>(in.word());
    picture.height = static_cast<int>(in.word());
    if (picture.width == 0 || picture.height == 0) return std::nullopt;
    Reader frame(gif, kTableStart + 3 * entries);
    const int transparent = transparentEntry(frame);
    std::optional<std::vector<std::uint8_t>> indices = frameIndices(
        frame, static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height));
    if (!indices ||
        std::any_of(indices->begin(), indices->end(), [&](std::uint8_t i) { return i >= entries; }))
        return std::nullopt;
    picture.indices = *std::move(indices);
    picture.colours = globalColours(gif, entries);
    if (transparent >= 0 && transparent < entries)
        picture.colours[static_cast<std::size_t>(transparent)] = 0;
    return picture;
}

std::optional<IndexedPicture> withColoursOf(const IndexedPicture& plain, QByteArrayView plainFile,
                                            QByteArrayView otherFile) {
    const qsizetype entries = globalEntries(plainFile);
    const qsizetype tableEnd = kTableStart + 3 * entries;
    if (entries == 0 || plain.colours.size() != static_cast<std::size_t>(entries) ||
        otherFile.size() != plainFile.size() ||
        otherFile.first(kTableStart) != plainFile.first(kTableStart) ||
        otherFile.sliced(tableEnd) != plainFile.sliced(tableEnd)) {
        return std::nullopt;
    }
    IndexedPicture other = plain;
    const std::vector<QRgb> colours = globalColours(otherFile, entries);
    // The transparency extension lies past the table, so it is the same in
    // both files; only the transparent entry is 0 in a premultiplied table.
    for (std::size_t entry = 0; entry < colours.size(); ++entry) {
        if (other.colours[entry] != 0) other.colours[entry] = colours[entry];
    }
    return other;
}

} // namespace kolvash::ui
