// Plays the board with the keyboard alone, as a player with a screen reader
// does: plans the keys that take the cursor to a tile and types them into the
// window that has the keyboard focus.
#pragma once

#include "cursor.h"
#include "main_window.h"

#include <QAccessible>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

// For tests that need assistive technology active: they run in an
// accessibility session (accessibility_session.py) and are skipped elsewhere.
#define NEEDS_ASSISTIVE_TECHNOLOGY()                                                               \
    do {                                                                                           \
        if (!QAccessible::isActive()) QSKIP("needs assistive technology active");                  \
    } while (false)

namespace kolvash::ui::testing {

// In an accessibility session Qt connects to the accessibility bus shortly
// after start-up: waits for it there; true at once elsewhere.
bool assistiveTechnologyReady();

// The main window after start-up, shown, active and with the focus on its
// board. (The tests' X server has no window manager to activate it.)
std::unique_ptr<MainWindow> openActiveWindow();

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The key of a move; a layer change has two: Page Up/Down, or with
// `shifted` Shift+Up/Down.
Key keyFor(Move move, bool shifted = false);

// The fewest moves that take a cursor from `from` to `to` (none when it is
// there already); nothing when no keys reach it.
std::optional<std::vector<Move>> movesTo(const ShownTiles& shown, int from, int to);

// A key pressed and released in the focused window.
void type(Key key);

// The board's cursor, or kNoTile.
int cursorOf(const MainWindow& window);

// Moves the board's cursor to tile p by keys (layer changes alternating
// between their two keys); false when they do not bring it there.
bool walkTo(MainWindow& window, int p);

// The cursor to tile p by keys, then `press` (Space, Enter) on it.
bool pressByKeys(MainWindow& window, int p, Qt::Key press = Qt::Key_Space);

// Clears the board by keys: the cursor to each tile of the rest of the
// deal's recorded clearing order and Space on it (Enter on every other pair).
// False as soon as the cursor cannot be brought to a tile.
bool playSolutionByKeys(MainWindow& window);

} // namespace kolvash::ui::testing
