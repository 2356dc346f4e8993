// What the keyboard cursor and assistive technology read of the game. Every
// read of theirs passes through here, so that they follow the game's state
// without knowing its inner names.
#pragma once

#include "cursor.h"
#include "game.h"

#include <QRect>

namespace kolvash::ui {

struct TileFacts {
    int kind = 0;          // 1..34; 0 before the first deal
    int layer = 1;         // 1..6 from the bottom
    bool shown = false;    // drawn on the board
    bool enabled = false;  // takes presses (not during the win replay)
    bool inPlay = false;   // on the board in play (not a tile the replay shows again)
    bool free = false;     // in play and free to take
    bool selected = false; // the picked tile waiting for its partner
    bool marked = false;   // hint-marked
    bool nextPair = false; // one of the demonstration's next pair
    friend bool operator==(const TileFacts&, const TileFacts&) = default;
};

TileFacts tileFacts(const Game& game, int p);
ShownTiles shownTiles(const Game& game);

struct BoardFacts {
    int tilesLeft = 0;
    // How many different pairs could be taken now: two free tiles of a kind.
    int freePairs = 0;
    bool demonstrating = false;
    bool replaying = false;
};

BoardFacts boardFacts(const Game& game);

// Where tile p's whole picture lies on the board, face and edges.
QRect tileArea(int p);

} // namespace kolvash::ui
