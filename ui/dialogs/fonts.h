// The game's fonts: the proportional Japanese Gothic face of the menu and the
// dialogs, sized in pixels of the layout. A size in points would grow with the
// screen's DPI while the dialogs' fixed boxes grow only with the scale factor
// (a whole number in this game), so texts would overflow their boxes at 125 %
// and shrink at 150 %. Pixels grow with the boxes: at every DPI and scale
// factor a dialog looks as at 96 dpi, enlarged.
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
// given in pixels of the layout so it scales with the dialogs' boxes.
QFont gothicFont(double pointsAt96Dpi, bool bold);

// The menu's font: the Gothic at the desktop's usual 9 pt (12 px).
QFont menuFont();

// Start-up: gives menu bars and menus the menu font and, when no installed
// face draws the game's Japanese texts, says on standard error which package
// to install. Call once, after the QApplication is created.
void useGameFonts();

} // namespace kolvash::ui
