// The solvable deal of a game number.
//
// The builder works backwards from the empty table: pair after pair goes only
// where it will be free at the moment the pair is taken away in play, so
// removing the pairs in the reverse order of placing clears the board.
#pragma once

#include "layout.h"

#include <array>
#include <cstdint>

namespace kolvash {

inline constexpr int kPairs = 68;

// Pair 0..67 holds two tiles of this kind, so each kind has two pairs.
constexpr int kindOfPair(int pair) {
    return pair / 2 + 1;
}

// The two positions filled at one step of the build.
struct Step {
    int16_t first = kNoTile;
    int16_t second = kNoTile;
    friend bool operator==(const Step&, const Step&) = default;
};

using PairOrder = std::array<int16_t, kPairs>;

struct Deal {
    // The kind 1..34 at each position.
    std::array<int8_t, kTiles> kinds{};
    // Step i placed pair pairOrder[i]; a permutation of 0..67.
    PairOrder pairOrder{};
    // The positions filled at each step. Taking the pairs away from the last
    // step back to the first clears the board.
    std::array<Step, kPairs> steps{};
    // How many attempts the builder needed (1 when the first succeeded).
    int attempts = 0;
};

// The deal of a game number 1..10000: the same number always gives the same
// deal, whatever was dealt before.
Deal dealGame(int gameNumber);

} // namespace kolvash
