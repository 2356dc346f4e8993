// The solvable deal builder.
//
// It works backwards from the empty table: pair after pair goes only where it
// will be free at the moment the pair is taken away in play, so removing the
// pairs in the reverse order of placing clears the board. An attempt can run
// out of places; the builder then starts over with a fresh pair order, drawing
// on from the same random sequence.
#pragma once

#include "board.h"
#include "random.h"

#include <array>
#include <cstdint>
#include <string>

namespace kolvash {

inline constexpr int kPairs = 68;

// Pair q holds two tiles of this kind.
constexpr int kindOfPair(int q) {
    return q / 2 + 1;
}

struct Construction {
    // Step i places pair pairOrder[i]; a permutation of 0..67.
    std::array<int16_t, kPairs> pairOrder{};
    // Entries 1..n: the positions that may be filled at the current step.
    std::array<int16_t, kTiles> candidates{};
    // Rows 1..22: 1 once a tile was placed in the row in this attempt.
    std::array<int16_t, kRowCount + 1> rowStarted{};
    int16_t dealFailed = 0;
    // solution[1][i] and solution[2][i]: the two positions filled at step i.
    std::array<std::array<int16_t, kPairs>, 3> solution{};
    // How many attempts the last deal took (1 when the first succeeded).
    int attempts = 0;
};

// A fresh pair order and a cleared tileKind, index 136 included.
void newgame(Random& random, Board& board, Construction& build);

// The positions that may be filled at this step, in entries 1..n in
// ascending order; returns n. A position qualifies when everything it rests
// on is filled and it starts a new row or touches the filled run of its row.
int collectCandidates(const Board& board, Construction& build);

// Two separate tiles must not start the same empty row: the gap between them
// could later be filled from neither side.
bool refused(const Construction& build, int a, int b);

// One attempt from the current pairOrder. Leaves dealFailed at 1 when it runs
// out of candidates; otherwise every position is filled and present.
void tumu(Random& random, Board& board, Construction& build);

// newgame and tumu until an attempt succeeds; counts the attempts.
void buildDeal(Random& random, Board& board, Construction& build);

// The deal of a game number: the generator is reset and seeded from the
// number alone, so the same number always yields the same deal.
void dealGame(int gameNo, Random& random, Board& board, Construction& build);

// "Kolvash #" and the game number.
std::string captionFor(int gameNo);

} // namespace kolvash
