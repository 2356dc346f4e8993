// A game in progress as plain values: enough to bring it back exactly, in a
// later run of the program, by the same rules that played it.
#pragma once

#include "deal.h"

#include <optional>
#include <vector>

namespace kolvash {

// What the player has leant on in this deal, for the record of games.
struct Usage {
    // A pair taken in play (the demonstration's pairs do not count).
    bool played = false;
    int undos = 0;
    bool hints = false;
    bool demonstration = false;
    friend bool operator==(const Usage&, const Usage&) = default;
};

struct SavedGame {
    int gameNumber = 0;
    // The pairs taken, oldest first, each as picked: first tile, second tile.
    std::vector<Step> taken;
    // The pairs redo would take again, the next one first.
    std::vector<Step> redoable;
    bool hintsShown = false;
    bool demonstrating = false;
    // The board could not be cleared any more once the pair after this many
    // was taken; nothing while it still can (or no one knows).
    std::optional<int> lostAfter;
    Usage usage;
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

} // namespace kolvash
