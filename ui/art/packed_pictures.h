// The plain tile pictures and the icons, decoded when the game was built
// (by kolvash-pack-pictures, pack_pictures.cpp): the first frame needs all
// 34 plain tiles, and decoding their files took longer than anything else
// the window does before it. Kept as the program's own read-only data, they
// take no copy on the heap either. In order: the 34 plain tiles, then both
// images of sun.ico and both of notice.ico, each as Qt's decoder gives them.
//
// A tile holds eight colours, so each of its pixels is kept as one byte, an
// entry of its colour table: a quarter of the resident pages that premultiplied
// words take, and Qt draws such a picture as it is.
#pragma once

#include <cstdint>

namespace kolvash::ui {

struct PackedPicture {
    int width;
    int height;
    // Premultiplied ARGB, row by row from the top; null for a picture kept
    // by its colour table.
    const uint32_t* pixels;
    // Else each pixel's entry, row by row from the top, and the table of
    // straight ARGB colours, `colourCount` entries.
    const uint8_t* entries;
    const uint32_t* colours;
    int colourCount;
};

extern const PackedPicture kPackedPictures[];
extern const int kPackedPictureCount;

} // namespace kolvash::ui
