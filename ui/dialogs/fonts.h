// The game's fonts and how its pixels meet the screen. The layout (the board,
// the dialogs' boxes, the menu) is drawn in pixels enlarged by a whole scale
// factor, and its texts, the proportional Japanese Gothic face of the menu and
// the dialogs, are sized in those pixels too. A size in points would grow with
// the screen's DPI while the boxes grow only with the scale factor, so texts
// would overflow their boxes at 125 % and shrink at 150 %. Pixels grow with
// the boxes: at every DPI and scale factor the window looks as at 96 dpi,
// enlarged.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kolvash::ui {

// The Gothic faces the game looks for, best match first: the face the dialogs
// were drawn for, then its stand-ins with the Japanese character set.
const QStringList& gothicFamilies();

// The first installed face of gothicFamilies() that draws every Japanese text
// of the menu and the dialogs, else any installed proportional face that does;
// empty when none does (the texts would show as empty boxes).
QString installedGothicFamily();

// The Gothic face at `pointsAt96Dpi` points as at 96 dpi (9 pt is 12 px),
// given in pixels of the layout so it scales with the dialogs' boxes; `scale`
// times that for a layout enlarged by `scale` (rounded down to whole pixels).
QFont gothicFont(double pointsAt96Dpi, bool bold, double scale = 1);

// The menu's font: the Gothic at the desktop's usual 9 pt (12 px).
QFont menuFont();

// Call before the QApplication is created. Rounds the screen's scale factor to
// the nearest whole number (1.25 -> 1; 1.5 and 1.75 -> 2), so that every pixel
// of the tile art becomes an exact square of device pixels, and has the style
// measure its margins and columns at 96 dpi, in pixels of the layout like the
// texts. Qt would hand the style the logical DPI that the rounding leaves
// (Xft.dpi 144 at factor 2 leaves 72 dpi, 168 leaves 84, 120 at factor 1 stays
// 120), and the style would narrow or widen the menus' margins and shortcut
// column round texts that keep their size: at 150 % the drop-down elided its
// captions. (No text of the game is sized in points, which 96 dpi would fix
// as well.)
void useWholeScaleFactors();

// Start-up: gives menu bars and menus the menu font and, when no installed
// face draws the game's Japanese texts, says on standard error which package
// to install. Call once, after the QApplication is created.
void useGameFonts();

} // namespace kolvash::ui
