// What the keyboard cursor and assistive technology read of the game. Every
// read of theirs passes through here, so that they follow the game's state
// without knowing its inner names.
#pragma once

#include "cursor.h"
#include "game.h"

namespace kolvash::ui {

struct TileFacts {
    int kind = 0;             // 1..34; 0 before the first deal
    int layer = 1;            // 1..6 from the bottom
    int row = 1;              // 1.. from the top of its layer
    int column = 1;           // 1.. from the left of its layer
    bool shown = false;       // drawn on the board
    bool enabled = false;     // takes presses (not during the win replay)
    bool inPlay = false;      // on the board in play (not a tile the replay shows again)
    bool free = false;        // in play and free to take
    bool partnerFree = false; // free, and another free tile of its kind lies
    bool selected = false;    // the picked tile waiting for its partner
    bool marked = false;      // hint-marked
    bool nextPair = false;    // one of the demonstration's next pair
    friend bool operator==(const TileFacts&, const TileFacts&) = default;
};

TileFacts tileFacts(const Game& game, int p);
ShownTiles shownTiles(const Game& game);

struct BoardFacts {
    int tilesLeft = 0;
    // How many pairs a player can take from what is free now: two or three
    // free tiles of a kind make one, four make two.
    int freePairs = 0;
    bool demonstrating = false;
    bool replaying = false;
    // The warning is up: the deal cannot be cleared any more.
    bool lost = false;
};

BoardFacts boardFacts(const Game& game);

// What a player hears of a change: the game's state before and after it, and
// the menu command that made it, when one did. The news is empty when the
// change needs no words of its own (a cursor move, a key let go).
struct Moment {
    int gameNumber = 0;
    int tilesLeft = 0;
    int freePairs = 0;
    int markedTiles = 0;
    bool hintsShown = false;
    bool demonstrating = false;
    bool replaying = false;
    bool lost = false;
    int selected = kNoTile;
    int peeked = kNoTile;
    friend bool operator==(const Moment&, const Moment&) = default;
};

Moment momentOf(const Game& game);

} // namespace kolvash::ui
