// The steps of the deal builder, for dealGame and its tests.
//
// An attempt places the pairs in a shuffled order. It can run out of places;
// the builder then starts over with a fresh pair order, drawing on from the
// same random sequence, until an attempt succeeds.
#pragma once

#include "deal.h"
#include "random.h"

#include <optional>

namespace kolvash {

// What one attempt has placed so far.
struct Attempt {
    // The kind at each position; 0 where nothing was placed yet.
    std::array<int8_t, kTiles> kinds{};
    // Rows in which a tile was placed.
    std::array<bool, kRowCount> rowStarted{};
};

// The positions that may be filled next, in ascending order.
struct Candidates {
    std::array<int16_t, kTiles> positions{};
    int count = 0;
};

// A position qualifies when everything it rests on is filled and it starts a
// new row or touches the filled run of its row.
Candidates collectCandidates(const Attempt& attempt);

// Two separate tiles must not start the same empty row: the gap between them
// could later be filled from neither side.
bool refused(const Attempt& attempt, int a, int b);

// A fresh order in which to place the 68 pairs.
PairOrder shufflePairs(Random& random);

// One attempt at placing the pairs in `order`; nothing when it runs out of
// places.
std::optional<Deal> tryBuild(Random& random, const PairOrder& order);

// Attempts until one succeeds.
Deal buildDeal(Random& random);

} // namespace kolvash
