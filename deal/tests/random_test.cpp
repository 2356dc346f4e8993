/*
 * Tests the draws and how they become indices and game numbers. The index tests pass exact floats
 * to indexBelow, the others seed generators and compare or bound what they yield. A numbered seed
 * makes a test repeat the same draws on each run, a clock seed gives it new ones.
 */
#include "random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kolvash {
namespace {

TEST(IndexBelow, LargestValueBelowOneNeverReachesN) {
    // This is 1 - 2^-24, also the largest value nextUniform can return. Times 10000 it is about
    // 9999.9994, which truncates to 9999.
    const float top = std::nextafter(1.0F, 0.0F);
    for (int n = 1; n <= 10000; ++n) {
        EXPECT_EQ(indexBelow(top, n), n - 1) << n;
        EXPECT_EQ(indexBelow(0.0F, n), 0) << n;
    }
}

// Draws whose product with n falls just short of a whole number: in float it
// would round up to it, and every deal built from such a draw would change.
TEST(IndexBelow, TakesTheProductInDouble) {
    struct Case {
        uint32_t steps; // u = steps / 2^24
        int n;
        int index;
    };
    // 5181199 * 68 is 352321532, just 4 short of 21 * 2^24. The double keeps the product below 21
    // and gives 20; the nearest float is 21 itself.
    for (const Case c : {Case{5181199, 68, 20}, Case{132540, 10000, 78}}) {
        SCOPED_TRACE(c.n);
        const float u = static_cast<float>(c.steps) * 0x1p-24F;
        EXPECT_EQ(indexBelow(u, c.n), c.index);
        EXPECT_EQ(static_cast<int>(u * static_cast<float>(c.n)), c.index + 1)
            << "the case no longer tells float from double";
    }
}

TEST(Random, UniformStaysInUnitInterval) {
    Random r;
    r.seedFromClock();
    for (int i = 0; i < 100000; ++i) {
        const float u = r.nextUniform();
        ASSERT_GE(u, 0.0F);
        ASSERT_LT(u, 1.0F);
    }
}

std::vector<float> draws(Random& r, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(r.nextUniform());
    return out;
}

TEST(Random, NumberSeedDependsOnTheNumberAlone) {
    Random a, b;
    a.seedFromClock();
    (void)draws(a, 17);
    a.resetSequence();
    a.seedFromNumber(5000);
    b.resetSequence();
    b.seedFromNumber(5000);
    EXPECT_EQ(draws(a, 50), draws(b, 50));
    b.resetSequence();
    b.seedFromNumber(5001);
    a.resetSequence();
    a.seedFromNumber(5000);
    EXPECT_NE(draws(a, 50), draws(b, 50));
}

TEST(Random, ClockSeedsVaryFromCallToCall) {
    Random a, b;
    a.seedFromClock();
    b.seedFromClock();
    EXPECT_NE(draws(a, 8), draws(b, 8));
}

TEST(Random, GameNumbersCoverTheRange) {
    Random r;
    r.resetSequence();
    r.seedFromNumber(1);
    // Each starts at the opposite end of the range, so the first draw already sets both. With
    // 200000 draws, a number comes up about 20 times on average.
    int low = kLastGame, high = 1;
    for (int i = 0; i < 200000; ++i) {
        const int g = drawGameNumber(r);
        ASSERT_GE(g, 1);
        ASSERT_LE(g, kLastGame);
        low = std::min(low, g);
        high = std::max(high, g);
    }
    EXPECT_LE(low, 3);
    EXPECT_GE(high, kLastGame - 2);
}

} // namespace
} // namespace kolvash
