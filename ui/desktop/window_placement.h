// Placing the main window on the screen before it is first shown.
#pragma once

class QWidget;

namespace kolvash::ui {

// Centres the top-level `window`, not yet shown, on its screen by its outer
// size: the frame and title bar the window manager puts around it included.
// Under X11 the window manager is asked for that frame before the window is
// first mapped, so the window appears at its place and never moves. Wayland
// lets no program place its windows, so there the compositor places it.
void centreByOuterSize(QWidget& window);

} // namespace kolvash::ui
