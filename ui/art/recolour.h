// The hinted and highlighted tile pictures made from the plain ones.
//
// Their stored files hold the plain file's bytes under another colour table,
// with only the face colour changed. Decoding is most of what loading the art
// costs, so the loader decodes the plain picture once and gives it the other
// file's colours, entry by entry of the colour table. Whenever the files
// differ in more than their colour tables, the other file is decoded instead.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <optional>

namespace kolvash::ui {

// The picture stored in `otherFile`, made from `plain`, the decoded picture
// of `plainFile` (premultiplied ARGB, as Qt's GIF decoder gives it, or 8-bit
// entries of a colour table, which then take the other colours and keep
// their pixels); nothing when the files differ outside their global colour
// tables or the plain table cannot tell its entries apart.
std::optional<QImage> recoloured(const QImage& plain, QByteArrayView plainFile,
                                 QByteArrayView otherFile);

} // namespace kolvash::ui
