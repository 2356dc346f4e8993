// Placing the main window on the screen before it is first shown.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace kolvash::ui {

// The frame and title bar the window manager puts (or, before the window is
// first shown, will put) around the top-level `window`, in layout pixels;
// none where the window system does not tell.
QMargins outerFrame(QWidget& window);

// Whether a window of this outer size fits in the available area of the
// screen of `window` (the screen less the desktop's panels).
bool fitsOnScreen(const QWidget& window, QSize outer);

// Centres the top-level `window`, not yet shown, on its screen by its outer
// size: the frame and title bar the window manager puts around it included.
// Under X11 the window manager is asked for that frame before the window is
// first mapped, so the window appears at its place and never moves. Wayland
// lets no program place its windows, so there the compositor places it.
void centreByOuterSize(QWidget& window);
// The same with the frame known already.
void centreByOuterSize(QWidget& window, const QMargins& frame);

} // namespace kolvash::ui
