#include "deal_index.h"
#include "random.h"

#include <gtest/gtest.h>

#include <utility>

namespace kolvash {
namespace {

TEST(DealIndex, EveryDealIsFoundByItsKinds) {
    for (int game = 1; game <= kLastGame; game += 37) EXPECT_EQ(dealOf(dealGame(game).kinds), game);
    EXPECT_EQ(dealOf(dealGame(kLastGame).kinds), kLastGame);
}

TEST(DealIndex, KindsNoDealHasAreFoundInNone) {
    std::array<int8_t, kTiles> swapped = dealGame(1).kinds;
    // Two tiles of different kinds changing places: a board no deal has (the
    // kinds at every position are the deal's fingerprint).
    int other = 1;
    while (swapped[other] == swapped[0]) ++other;
    std::swap(swapped[0], swapped[other]);
    EXPECT_EQ(dealOf(swapped), 0);
    EXPECT_EQ(dealOf({}), 0);
}

} // namespace
} // namespace kolvash
