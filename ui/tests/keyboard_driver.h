// Plays the board with the keyboard alone, as a player with a screen reader
// does: plans the keys that take the cursor to a tile and types them into the
// window that has the keyboard focus.
#pragma once

#include "cursor.h"
#include "main_window.h"

#include <optional>
#include <vector>

namespace kolvash::ui::testing {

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

// Clears the board by keys: the cursor to each tile of the rest of the
// deal's recorded clearing order and Space on it (Enter on every other pair).
// False as soon as the cursor cannot be brought to a tile.
bool playSolutionByKeys(MainWindow& window);

} // namespace kolvash::ui::testing
