// The plain tile pictures and the icons, decoded when the game was built
// (by kolvash-pack-pictures, pack_pictures.cpp): the first frame needs all
// 34 plain tiles, and decoding their files took longer than anything else
// the window does before it. Kept as the program's own read-only data, they
// take no copy on the heap either. In order: the 34 plain tiles, then both
// images of sun.ico and both of notice.ico, each as Qt's decoder gives them.
#pragma once

#include <cstdint>

namespace kolvash::ui {

struct PackedPicture {
    int width;
    int height;
    const uint32_t* pixels; // premultiplied ARGB, row by row from the top
};

extern const PackedPicture kPackedPictures[];
extern const int kPackedPictureCount;

} // namespace kolvash::ui
