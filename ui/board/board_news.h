// What a player using a screen reader hears of the game, in short Japanese
// sentences: a tile as its name and what matters about it, and the news of a
// change (a pair taken, undo, hints, a new deal, the demonstration, the
// stalemate, the win), the news first and the tile after it.
#pragma once

#include "board_facts.h"
#include "game.h"

#include <QString>
#include <optional>

namespace kolvash::ui {

// The tile's name as a player says it, for kinds 1..34.
QString tileName(int kind);

// Why the present tile at p cannot be taken ("上に東と南", "左右ふさがり");
// empty when it is free.
QString whyBlocked(const Game& game, int p);

// Whether it can be taken (and why not), selected, hint-marked, in the
// demonstration's next pair, and where it lies: layer, row and column of
// that layer.
QString tileDescription(const Game& game, int p);

// The tile in short, as it follows news: its name, whether it can be taken
// and its marks, without the why and the where.
QString tileBrief(const Game& game, int p);

// The board's state, as the say key tells it: tiles left, pairs that can be
// taken, the hints and the demonstration with its next pair.
QString stateOf(const Game& game, const Moment& now);

// The news of the change from `was` to `now`, made by `command` when a menu
// command (or its key) made it; empty when there is nothing to tell.
QString newsOf(const Game& game, const Moment& was, const Moment& now,
               std::optional<MenuItem> command);

} // namespace kolvash::ui
