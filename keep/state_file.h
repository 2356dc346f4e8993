// The game in progress as a small text file, and back. The reader checks
// the form of every line; whether the pairs obey the rules is for
// Game::resume, which plays them again.
//
//   kolvash game 1
//   deal 321
//   taken 12 57 3 98          (pairs as picked: first tile, second tile)
//   redo 40 41
//   hints 1
//   demonstration 0
//   lost 17                   (the deal lost by the 18th pair; "lost" alone: not)
//   used 1 2 0 0              (a pair taken in play, undos, hints, demonstration)
//   end
#pragma once

#include "saved_game.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolvash::keep {

inline constexpr int kGameFileVersion = 1;

std::string gameFileText(const SavedGame& game);

struct ReadGame {
    std::optional<SavedGame> game;
    std::string problem; // what was wrong when there is no game
};
ReadGame readGameFile(std::string_view text);

} // namespace kolvash::keep
