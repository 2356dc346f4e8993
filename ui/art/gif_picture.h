// Reading the stored tile pictures as their colour indices, so that pictures
// whose files differ in the colour table only are decoded once.
//
// The hint and highlight pictures of a kind are the plain picture with another
// face colour: their files hold the plain file's bytes under another colour
// table. Decoding is most of what loading the art costs, so the loader
// decodes the plain picture and gives its indices the other files' colours.
// The reader covers what the stored pictures use (one frame filling the
// screen, drawn with the global colour table); it leaves any other file to a
// full decoder.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace kolvash::ui {

// The first image of a GIF file as colour indices.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // row by row
    // The global colour table, premultiplied: the transparent entry is 0.
    std::vector<QRgb> colours;

    // The picture in premultiplied ARGB, as Qt's GIF decoder gives it.
    QImage image() const;
};

// Empty when the file cannot be read or holds more than the reader covers: a
// frame that does not fill the screen, is interlaced or has a colour table of
// its own, or indices past the table.
std::optional<IndexedPicture> readIndexed(QByteArrayView gif);

// The picture stored in `otherFile`: `plain`, read from `plainFile`, with the
// other file's colours, when the two files differ in their global colour
// tables only. Empty otherwise.
std::optional<IndexedPicture> withColoursOf(const IndexedPicture& plain, QByteArrayView plainFile,
                                            QByteArrayView otherFile);

} // namespace kolvash::ui
