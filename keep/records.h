// The record of games played: one line for each deal played to its end or
// left for another, oldest first, and the totals drawn from them.
//
//   kolvash records 1
//   game 321 1 1766094000 1 2 0 0   (deal, won, when in seconds since 1970
//                                     UTC, a pair taken, undos, hints,
//                                     demonstration)
//   end
#pragma once

#include "saved_game.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash::keep {

inline constexpr int kRecordsFileVersion = 1;

struct PlayedGame {
    int gameNumber = 0;
    bool won = false;
    int64_t when = 0;
    Usage usage;
    friend bool operator==(const PlayedGame&, const PlayedGame&) = default;
};

struct Totals {
    int played = 0;
    int won = 0;
    // Won with neither undo nor hints.
    int wonUnaided = 0;
    // The most games won one after another.
    int longestRun = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
};
Totals totalsOf(std::span<const PlayedGame> games);

std::string recordsFileText(std::span<const PlayedGame> games);
// One game's line of the file, its line end included.
std::string recordLine(const PlayedGame& game);

struct ReadRecords {
    std::optional<std::vector<PlayedGame>> games;
    std::string problem; // what was wrong when there are no games
};
ReadRecords readRecordsFile(std::string_view text);

} // namespace kolvash::keep
