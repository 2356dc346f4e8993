// The board's size and looks as the player chose them, remembered in the
// same settings file as the loss warning.
#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

namespace kolvash::ui {

// The sizes the board is drawn at, as multiples of its default size. Each is
// a multiple of one half, so that every tile of the layout (placed on whole
// pixels, in steps of 8) lands on whole pixels again.
inline constexpr std::array<qreal, 7> kZoomSteps{1, 1.5, 2, 2.5, 3, 3.5, 4};

// The largest step at or below `factor`; the smallest step for anything
// below it and for what is not a number.
qreal zoomStepAtOrBelow(qreal factor);

// The size the player last chose, as a step; 1 when none was chosen or the
// file's value is not a number.
qreal rememberedZoom();
void rememberZoom(qreal factor);

// Whether the player switched the high-contrast look on or off; nothing when
// the player never chose, so that the desktop's wish decides.
std::optional<bool> rememberedHighContrast();
void rememberHighContrast(bool on);

// Whether the marks carry a shape as well as a colour (off unless chosen).
bool rememberedShapeCues();
void rememberShapeCues(bool on);

} // namespace kolvash::ui
