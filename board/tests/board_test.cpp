#include "board.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kolvash {
namespace {

Board fullBoard() {
    Board b;
    for (int p = 0; p < kTiles; ++p) {
        b.present[p] = 1;
        b.tileKind[p] = static_cast<int16_t>(p / 4 + 1);
    }
    return b;
}

void removeTiles(Board& b, std::initializer_list<int> positions) {
    for (int p : positions) b.present[p] = 0;
}

std::vector<int> freeTiles(const Board& b) {
    std::vector<int> out;
    for (int p = 0; p < kTiles; ++p)
        if (b.present[p] == 1 && tileIsFree(b, p)) out.push_back(p);
    return out;
}

TEST(FreeRule, FullBoardHasTheTwentyEightOpenEnds) {
    const std::vector<int> expected = {48,  55,  56,  63,  64,  71,  72,  79,  80,  87,
                                       88,  93,  94,  99,  100, 105, 106, 111, 112, 117,
                                       118, 121, 122, 125, 126, 129, 134, 135};
    EXPECT_EQ(freeTiles(fullBoard()), expected);
}

TEST(FreeRule, ChkOnlyClearsTheFlag) {
    const Board b = fullBoard();
    int16_t isFree = 0;
    chk(b, 48, isFree); // free tile: flag left as the caller set it
    EXPECT_EQ(isFree, 0);
    isFree = 1;
    chk(b, 0, isFree);
    EXPECT_EQ(isFree, 0);
}

TEST(FreeRule, Cases) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        int p;
        bool free;
    };
    const std::vector<Case> cases = {
        {"row end with neighbour present is free", {}, 48, true},
        {"interior held by both neighbours", {}, 49, false},
        {"interior free once left neighbour gone", {88}, 89, true},
        {"interior free once right neighbour gone", {90}, 89, true},
        {"layer-2 interior still covered", {48}, 49, false},
        {"layer 1 row 2 with one of two covers gone", {48, 49, 50, 51, 52, 53, 54, 55}, 9, false},
        {"layer 1 row 2 with both covers gone and a gap",
         {48, 56, 0, 1, 2, 3, 4, 5, 6, 7},
         8,
         true},
        {"layer 1 row 1 carries only one tile", {48, 49}, 0, true},
        {"123 blocked by 130 and 132", {}, 123, false},
        {"123 blocked by 132 alone", {134, 135, 130}, 123, false},
        {"123 blocked by 130 alone", {134, 135, 132}, 123, false},
        {"layer 5 never blocked from the side", {134, 135}, 130, true},
    };
    for (const auto& c : cases) {
        Board b = fullBoard();
        for (int p : c.removed) b.present[p] = 0;
        EXPECT_EQ(tileIsFree(b, c.p), c.free) << c.what;
    }
}

TEST(CoverCount, CountsPresentTilesResting) {
    Board b = fullBoard();
    EXPECT_EQ(coverCount(b, 123), 2);
    EXPECT_EQ(coverCount(b, 123), fullCover(123));
    EXPECT_EQ(coverCount(b, 0), 1);
    EXPECT_EQ(coverCount(b, 8), 2);
    EXPECT_EQ(coverCount(b, 48), 0);
    EXPECT_EQ(coverCount(b, 130), 1);
    removeTiles(b, {130});
    EXPECT_EQ(coverCount(b, 123), 1);
}

TEST(FullCover, PerLayerAndNeverReachedWhereFewerCanRest) {
    EXPECT_EQ(fullCover(0), 2);
    EXPECT_EQ(fullCover(48), 1);
    EXPECT_EQ(fullCover(88), 1);
    EXPECT_EQ(fullCover(118), 2);
    EXPECT_EQ(fullCover(130), 0);
    EXPECT_EQ(fullCover(134), 0);
    const Board b = fullBoard();
    for (int p : {0, 7, 40, 47, 119, 120, 127, 128}) EXPECT_LT(coverCount(b, p), fullCover(p)) << p;
}

TEST(CountFree, CountsKindsAndFindsPairs) {
    Board b = fullBoard();
    FreeCount counts{};
    countFree(b, counts);
    int total = 0;
    for (int k = 1; k <= kKinds; ++k) total += counts[k];
    EXPECT_EQ(total, 28);
    // Kinds run four positions at a time, so 134 and 135 (kind 34) pair up.
    EXPECT_EQ(counts[34], 2);
    EXPECT_EQ(anyFreePair(counts), 1);
}

TEST(CountFree, PairTestThresholds) {
    struct Case {
        int freeOfKind;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 1}}) {
        FreeCount counts{};
        counts[1] = 1;
        counts[17] = static_cast<int16_t>(c.freeOfKind);
        EXPECT_EQ(anyFreePair(counts), c.expected) << c.freeOfKind;
    }
}

TEST(CountFree, EmptyBoardCountsNothing) {
    Board b = fullBoard();
    for (int p = 0; p < kTiles; ++p) b.present[p] = 0;
    FreeCount counts;
    counts.fill(7);
    countFree(b, counts);
    for (int k = 0; k <= kKinds; ++k) EXPECT_EQ(counts[k], 0);
    EXPECT_EQ(anyFreePair(counts), 0);
}

} // namespace
} // namespace kolvash
