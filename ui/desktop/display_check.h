// Qt ends the program with abort() and advice to reinstall it when none of
// its window-system plugins can connect. The game looks first, so that started
// outside a desktop session it says so in one line and exits with status 1.
#pragma once

namespace kolvash::ui {

// Whether one of the window systems Qt will try can be reached: those named by
// the -platform argument or QT_QPA_PLATFORM, else Wayland (in a Wayland
// session) and X11. Platforms without a display server (offscreen, vnc, ...)
// count as reachable. When none is, prints one line on stderr and returns false.
bool displayReachable(int argc, char** argv);

} // namespace kolvash::ui
