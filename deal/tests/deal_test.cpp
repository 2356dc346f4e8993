#include "deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kolvash {
namespace {

struct Dealt {
    Board board;
    Construction build;
};

Dealt deal(int gameNo) {
    Random random;
    Dealt d;
    dealGame(gameNo, random, d.board, d.build);
    return d;
}

// Takes the recorded pairs away from step 67 down to 0, as the demonstration
// does; returns an empty string when every pair is present, alike and free.
std::string replaySolution(Dealt d) {
    for (int step = kPairs - 1; step >= 0; --step) {
        const int a = d.build.solution[1][step], b = d.build.solution[2][step];
        if (d.board.present[a] != 1 || d.board.present[b] != 1) return "absent tile";
        if (d.board.tileKind[a] != d.board.tileKind[b]) return "kinds differ";
        if (d.board.tileKind[a] != kindOfPair(d.build.pairOrder[step])) return "wrong kind";
        if (!tileIsFree(d.board, a) || !tileIsFree(d.board, b)) return "blocked tile";
        d.board.present[a] = d.board.present[b] = 0;
    }
    return "";
}

TEST(Deal, EveryGameNumberIsSolvableByItsRecordedOrder) {
    Random random;
    Dealt d;
    long attempts = 0;
    int most = 0;
    for (int g = 1; g <= kLastGame; ++g) {
        dealGame(g, random, d.board, d.build);
        std::array<int, kKinds + 1> perKind{};
        for (int p = 0; p < kTiles; ++p) {
            ASSERT_EQ(d.board.present[p], 1);
            ++perKind[d.board.tileKind[p]];
        }
        for (int k = 1; k <= kKinds; ++k) ASSERT_EQ(perKind[k], 4) << "game " << g;
        ASSERT_EQ(replaySolution(d), "") << "game " << g;
        attempts += d.build.attempts;
        most = std::max(most, d.build.attempts);
    }
    // The builder fails about one attempt in four: ~1.3 attempts a deal.
    const double mean = static_cast<double>(attempts) / kLastGame;
    EXPECT_GT(mean, 1.2);
    EXPECT_LT(mean, 1.45);
    EXPECT_LT(most, 15);
}

TEST(Deal, SameNumberSameDealWhateverCameBetween) {
    const Dealt first = deal(4321);
    Random random;
    Dealt other;
    random.seedFromClock();
    for (int g : {1, 9999, 4320, 4322}) dealGame(g, random, other.board, other.build);
    dealGame(4321, random, other.board, other.build);
    EXPECT_EQ(other.board.tileKind, first.board.tileKind);
    EXPECT_EQ(other.build.pairOrder, first.build.pairOrder);
    EXPECT_EQ(other.build.solution, first.build.solution);
    EXPECT_EQ(other.build.attempts, first.build.attempts);
}

TEST(Deal, PairOrderIsAPermutation) {
    const Dealt d = deal(77);
    auto order = d.build.pairOrder;
    std::sort(order.begin(), order.end());
    for (int i = 0; i < kPairs; ++i) EXPECT_EQ(order[i], i);
}

TEST(Candidates, StepZeroIsExactlyLayerOneInOrder) {
    Board board;
    Construction build;
    board.tileKind[kTiles] = 1;
    ASSERT_EQ(collectCandidates(board, build), 48);
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(build.candidates[i], i - 1);
    EXPECT_EQ(build.candidates[0], 0);
    EXPECT_EQ(build.candidates[49], 0);
}

TEST(Candidates, UpperPositionsNeedSupportAndMustTouchTheRun) {
    Board board;
    Construction build;
    board.tileKind[kTiles] = 1;
    for (int p = 0; p < 16; ++p) board.tileKind[p] = 1; // rows 1 and 2 full
    build.rowStarted[1] = build.rowStarted[2] = 1;
    board.tileKind[51] = 2; // row 7 started in its middle
    build.rowStarted[7] = 1;
    const int n = collectCandidates(board, build);
    std::vector<int> got(build.candidates.begin() + 1, build.candidates.begin() + 1 + n);
    std::vector<int> expected;
    for (int p = 16; p < 48; ++p) expected.push_back(p);
    // Row 7 offers the ends of its run; 90 (layer 3) rests on 51 and starts row 12.
    expected.insert(expected.begin(), {50, 52});
    expected.push_back(90);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

TEST(Candidates, StartedRowEndsNeedTheirNeighbour) {
    Board board;
    Construction build;
    board.tileKind[kTiles] = 1;
    board.tileKind[3] = board.tileKind[4] = 5;
    build.rowStarted[1] = 1;
    const int n = collectCandidates(board, build);
    std::vector<int> row1;
    for (int i = 1; i <= n; ++i)
        if (build.candidates[i] < 8) row1.push_back(build.candidates[i]);
    EXPECT_EQ(row1, (std::vector<int>{2, 5}));
}

TEST(Refusal, SeparateTilesMayNotStartTheSameEmptyRow) {
    struct Case {
        int a, b;
        bool rowStarted;
        bool refused;
    };
    const Case cases[] = {
        {3, 4, false, false},                          // same new row, adjacent
        {4, 3, false, false},     {3, 5, false, true}, // same new row, apart
        {7, 8, false, false},                          // consecutive numbers, different rows
        {0, 7, true, false},                           // a started row accepts both ends
        {130, 131, false, false}, {130, 132, false, false},
    };
    for (const auto& c : cases) {
        Construction build;
        if (c.rowStarted) build.rowStarted[rowOf[c.a]] = 1;
        EXPECT_EQ(refused(build, c.a, c.b), c.refused) << c.a << "," << c.b;
    }
}

// A failed attempt leaves nothing behind but the position of the random
// sequence: rerunning the successful attempt from its own draws gives the
// same board.
TEST(Deal, FailedAttemptsLeaveNoTrace) {
    Random random;
    Dealt d;
    int game = 1;
    for (; game <= kLastGame; ++game) {
        dealGame(game, random, d.board, d.build);
        if (d.build.attempts > 1) break;
    }
    ASSERT_LE(game, kLastGame);
    random.resetSequence();
    random.seedFromNumber(static_cast<int16_t>(game));
    Dealt fresh;
    fresh.board.present.fill(0);
    for (int i = 0; i < d.build.attempts; ++i) {
        newgame(random, fresh.board, fresh.build);
        tumu(random, fresh.board, fresh.build);
        EXPECT_EQ(fresh.build.dealFailed, i + 1 < d.build.attempts ? 1 : 0);
        if (fresh.build.dealFailed) {
            EXPECT_EQ(fresh.board.present[0], 0) << "failure touched present";
        }
    }
    EXPECT_EQ(fresh.board.tileKind, d.board.tileKind);
    EXPECT_EQ(fresh.board.present, d.board.present);
    EXPECT_EQ(fresh.board.present[kTiles], 0);
    EXPECT_EQ(fresh.board.tileKind[kTiles], 1);
}

TEST(Caption, NumberFollowsTheHash) {
    EXPECT_EQ(captionFor(1), "Kolvash #1");
    EXPECT_EQ(captionFor(10000), "Kolvash #10000");
}

} // namespace
} // namespace kolvash
