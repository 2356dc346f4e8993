/*
 * Tests the deal builder in two ways. Whole deals from dealGame are checked for their kinds, for
 * repeatability and by playing the recorded steps backwards on a Board. The builder's own steps
 * are checked on Attempt values filled by hand, where kinds and rowStarted must be set together,
 * as the builder does when it places a tile. The last test joins the two by repeating dealGame's
 * loop with the public steps.
 */
#include "board.h"
#include "builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolvash {
namespace {

// Takes the recorded pairs away from the last step back to the first, as the
// demonstration does; returns an empty string when every pair is present,
// alike and free when its turn comes.
std::string clearByRecordedOrder(const Deal& deal) {
    Board board;
    board.kind = deal.kinds;
    board.present.fill(true);
    for (int step = kPairs - 1; step >= 0; --step) {
        const int a = deal.steps[step].first, b = deal.steps[step].second;
        if (!board.present[a] || !board.present[b]) return "absent tile";
        if (board.kind[a] != board.kind[b]) return "kinds differ";
        // Ties the steps to the pair order: if step 0 placed pair 5, both its tiles must be of
        // kind 5 / 2 + 1 = 3.
        if (board.kind[a] != kindOfPair(deal.pairOrder[step])) return "wrong kind";
        // Both tiles are tested while both still lie on the board, so neither may depend on the
        // other being taken first.
        if (!isFree(board, a) || !isFree(board, b)) return "blocked tile";
        board.present[a] = board.present[b] = false;
    }
    return "";
}

// Two pairs of each kind make four tiles. Returns an empty string when the counts are right,
// otherwise the first problem found.
std::string fourOfEachKind(const Deal& deal) {
    std::array<int, kKinds + 1> perKind{};
    for (const int8_t kind : deal.kinds) {
        // Must come before the count, since the kind is used as an index. It also catches a 0, the
        // mark of a position never filled.
        if (kind < 1 || kind > kKinds) return "kind out of range";
        ++perKind[kind];
    }
    for (int kind = 1; kind <= kKinds; ++kind)
        if (perKind[kind] != 4) return "kind " + std::to_string(kind) + " not four times";
    return "";
}

TEST(Deal, EveryGameNumberIsSolvableByItsRecordedOrder) {
    long attempts = 0;
    int most = 0;
    for (int g = 1; g <= kLastGame; ++g) {
        const Deal deal = dealGame(g);
        ASSERT_EQ(fourOfEachKind(deal), "") << "game " << g;
        ASSERT_EQ(clearByRecordedOrder(deal), "") << "game " << g;
        attempts += deal.attempts;
        most = std::max(most, deal.attempts);
    }
    // The builder fails about one attempt in four: ~1.3 attempts a deal.
    const double mean = static_cast<double>(attempts) / kLastGame;
    // If a quarter of the attempts fail, the mean is 1 / 0.75, about 1.33, which lies between
    // these bounds.
    EXPECT_GT(mean, 1.2);
    EXPECT_LT(mean, 1.45);
    EXPECT_LT(most, 15);
}

TEST(Deal, SameNumberSameDealWhateverCameBetween) {
    const Deal first = dealGame(4321);
    // Dealing the neighbouring numbers and one far away in between would show any state carried
    // from one deal to the next.
    for (int g : {1, 9999, 4320, 4322}) (void)dealGame(g);
    const Deal again = dealGame(4321);
    EXPECT_EQ(again.kinds, first.kinds);
    EXPECT_EQ(again.pairOrder, first.pairOrder);
    EXPECT_EQ(again.steps, first.steps);
    EXPECT_EQ(again.attempts, first.attempts);
}

TEST(Deal, PairOrderIsAPermutation) {
    PairOrder order = dealGame(77).pairOrder;
    // Sorted, a permutation of 0..67 has each value at its own index; a repeated or lost pair
    // would shift some entry.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < kPairs; ++i) EXPECT_EQ(order[i], i);
}

// Only the first count entries are candidates. The rest of the array stays 0 and would pass for
// position 0.
std::vector<int> positions(const Candidates& c) {
    return {c.positions.begin(), c.positions.begin() + c.count};
}

// In an empty attempt no row is started, so support alone decides, and only the bottom layer rests
// on nothing.
TEST(Candidates, FirstStepOffersExactlyTheBottomLayerInOrder) {
    std::vector<int> expected;
    for (int p = 0; p < 48; ++p) expected.push_back(p);
    EXPECT_EQ(positions(collectCandidates(Attempt{})), expected);
}

TEST(Candidates, UpperPositionsNeedSupportAndMustTouchTheRun) {
    Attempt attempt;
    for (int p = 0; p < 16; ++p) attempt.kinds[p] = 1; // board rows 0 and 1 full
    attempt.rowStarted[0] = attempt.rowStarted[1] = true;
    attempt.kinds[51] = 2; // row 6 (layer 2's top row) started in its middle
    attempt.rowStarted[6] = true;
    std::vector<int> expected;
    // Rows 2 to 5 are still unstarted, so every position in them may begin its row.
    for (int p = 16; p < 48; ++p) expected.push_back(p);
    // Row 6 offers the ends of its run; 90 (layer 3) rests on 51 and starts
    // its row.
    expected.insert(expected.begin(), {50, 52});
    expected.push_back(90);
    // The candidates come in ascending order, while 50 and 52 were put in front of 16.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(positions(collectCandidates(attempt)), expected);
}

// With 3 and 4 filled, only 2 and 5 touch the run. The ends 0 and 7 look at their single
// neighbours, 1 and 6, which are empty.
TEST(Candidates, StartedRowEndsNeedTheirNeighbour) {
    Attempt attempt;
    attempt.kinds[3] = attempt.kinds[4] = 5;
    attempt.rowStarted[0] = true;
    std::vector<int> row0;
    for (int p : positions(collectCandidates(attempt)))
        if (p < 8) row0.push_back(p);
    EXPECT_EQ(row0, (std::vector<int>{2, 5}));
}

TEST(Refusal, SeparateTilesMayNotStartTheSameEmptyRow) {
    struct Case {
        const char* what;
        int a, b;
        bool rowStarted;
        bool refused;
    };
    const Case cases[] = {
        {"same new row, adjacent", 3, 4, false, false},
        {"same new row, adjacent, other order", 4, 3, false, false},
        {"same new row, apart", 3, 5, false, true},
        {"consecutive numbers, different rows", 7, 8, false, false},
        {"a started row accepts both ends", 0, 7, true, false},
        {"top layer pair in one row", 130, 131, false, false},
        {"top layer, two rows", 130, 132, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Attempt attempt;
        // The flag is enough here, because refused looks at rowStarted and not at the kinds.
        if (c.rowStarted) attempt.rowStarted[rowOf[c.a]] = true;
        EXPECT_EQ(refused(attempt, c.a, c.b), c.refused);
    }
}

// A failed attempt leaves nothing behind but the position of the random
// sequence: rerunning the attempts by hand from the same draws ends in the
// same deal.
TEST(Deal, FailedAttemptsLeaveNoTrace) {
    int game = 1;
    while (game < kLastGame && dealGame(game).attempts < 3) ++game;
    const Deal deal = dealGame(game);
    // The search above also stops at the last game number, so this tells a real find from a search
    // that ran out.
    ASSERT_GE(deal.attempts, 3) << "no deal needed three attempts";
    Random random;
    random.resetSequence();
    random.seedFromNumber(game);
    for (int i = 1; i < deal.attempts; ++i) {
        // The generator is not seeded again between attempts: each one must use up the same draws
        // as in dealGame, or the next pair order would differ.
        const PairOrder order = shufflePairs(random);
        EXPECT_FALSE(tryBuild(random, order).has_value()) << "attempt " << i;
    }
    const PairOrder order = shufflePairs(random);
    const std::optional<Deal> last = tryBuild(random, order);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kinds, deal.kinds);
    EXPECT_EQ(last->steps, deal.steps);
    EXPECT_EQ(last->pairOrder, deal.pairOrder);
}

} // namespace
} // namespace kolvash
