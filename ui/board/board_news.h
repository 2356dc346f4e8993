// What a player using a screen reader hears of the game, in short Japanese
// sentences: a tile as its name and what matters about it, and the news of a
// change (a pair taken, undo, hints, a new deal, the demonstration, the
// stalemate, the win), the news first and the tile after it.
#pragma once

#include "board_facts.h"
#include "game.h"
#include "guide.h"

#include <QString>
#include <optional>

namespace kolvash::ui {

// The tile's name as a player says it, for kinds 1..34.
QString tileName(int kind);

// What is said of a change: its words, and what they name already, so that
// the tile said after them leaves it out: the tile they are about (a pick,
// a blocked tile pressed), or the kind they name (a pair taken).
struct News {
    QString text;
    int tile = kNoTile;
    int kind = 0;
    bool isEmpty() const { return text.isEmpty(); }
};

// Why the present tile at p cannot be taken ("上に東と南", "左右ふさがり");
// empty when it is free.
QString whyBlocked(const Game& game, int p);

// What the key that brought the cursor to a tile tells already: that it is
// free (F, Shift+F), or that it pairs with the selected tile (P, C).
enum class Known : uint8_t { nothing, free, partner };

// Whether it can be taken (and why not), whether another free tile of its
// kind lies (相手あり), selected, hint-marked, in the demonstration's next
// pair, and where it lies: layer, row and column of that layer. What the key
// told already is left out.
QString tileDescription(const Game& game, int p, Known known = Known::nothing);
// A free tile F or Shift+F landed on: with a free partner as above; without
// one only 相手なし and its marks, as a player who seeks a pair goes on.
QString freeLanding(const Game& game, int p);

// The tile in short, as it follows news: its name, whether it can be taken,
// its marks and where it lies, without the why.
QString tileBrief(const Game& game, int p);

// The other tiles of the kind of the tile at p, from p on in reading order:
// where each free one lies, and how many are blocked.
QString otherTilesOfKind(const Game& game, int p);
// The same, each with whether it can be taken (and why not) and its place.
QString otherTilesInFull(const Game& game, int p);

// What a press on tile p that changed nothing says: why a blocked tile
// cannot be taken, or that a free one does not pair with the selected tile,
// which stays selected. Empty when there is nothing to tell.
QString pressRefusal(const Game& game, int p);

// What a jump key says when it finds nowhere to go; p is the tile whose kind
// it looked for (the selected tile, or the cursor's).
enum class Refusal : uint8_t {
    noSelection,
    noPartner,
    noFreeTile,
    noOtherOfKind,
    noTile,
    unclearable,   // the board cannot be cleared any more
    undecided,     // the search could not tell in time
    selectionLoses // every pair of the selected tile loses the deal
};
QString refusalOf(const Game& game, Refusal refusal, int p);
// Why the clearing key found no tile to go to.
Refusal refusalOf(const Guide& guide, bool selected);

// What a menu command's key says when the command cannot act now.
QString commandRefusal(const Game& game, MenuItem command);

// The news of a removal that ends in a stalemate, as the notice opens with
// it: the pair taken and the tiles left.
QString stalemateNews(const Game& game, const Moment& now);

// Whether the board is stuck: tiles left, no pair to take.
bool stuck(const Moment& now);

// The board's state, as the say key tells it: tiles left, pairs that can be
// taken, whether the deal is lost, the selected tile, the hints and the
// demonstration with its next pair.
QString stateOf(const Game& game, const Moment& now);

// The news of the change from `was` to `now`, made by `command` when a menu
// command (or its key) made it; empty when there is nothing to tell.
News newsOf(const Game& game, const Moment& was, const Moment& now,
            std::optional<MenuItem> command);

} // namespace kolvash::ui
