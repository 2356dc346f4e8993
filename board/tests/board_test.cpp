/*
 * Checks the free-tile rule, the blockers and the free-tile counts against positions worked out by
 * hand. The tests start from a full board with fixed kinds, clear presence flags directly and
 * compare the answers with expected lists. Some also set one function against another, such as
 * blockersOf against isFree, so a change to the rule must be made in both.
 */
#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace kolvash {
namespace {

// Kinds run four positions at a time: 0..3 are kind 1, 132..135 kind 34.
Board fullBoard() {
    Board b;
    for (int p = 0; p < kTiles; ++p) {
        b.present[p] = true;
        b.kind[p] = static_cast<int8_t>(p / 4 + 1);
    }
    return b;
}

// Clears the flags without asking whether the tiles could be taken, so a test can set up a board
// that play might not reach.
void removeTiles(Board& b, std::initializer_list<int> positions) {
    for (int p : positions) b.present[p] = false;
}

// Asks isFree only about present tiles, as it requires, and returns positions in ascending order,
// so expected lists must be sorted as well.
std::vector<int> freeTiles(const Board& b) {
    std::vector<int> out;
    for (int p = 0; p < kTiles; ++p)
        if (b.present[p] && isFree(b, p)) out.push_back(p);
    return out;
}

TEST(FreeRule, FullBoardHasTheTwentyEightOpenEnds) {
    // The ends of the 13 rows in layers 2 to 4 make 26, and the two top tiles make 28. Layer 1 is
    // wholly covered by layer 2, and layer 5 by the top pair.
    const std::vector<int> expected = {48,  55,  56,  63,  64,  71,  72,  79,  80,  87,
                                       88,  93,  94,  99,  100, 105, 106, 111, 112, 117,
                                       118, 121, 122, 125, 126, 129, 134, 135};
    EXPECT_EQ(freeTiles(fullBoard()), expected);
}

TEST(FreeRule, Cases) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        int p;
        bool free;
    };
    // Being covered and being held are separate reasons. With 48 gone, 49 has an open side but
    // still lies under 88. With 48..55 gone, 9 has lost 49 but still lies under 57.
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
        {"a row end is not held by the next row's tile", {48, 49, 56}, 55, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b = fullBoard();
        for (int p : c.removed) b.present[p] = false;
        EXPECT_EQ(isFree(b, c.p), c.free);
    }
}

TEST(CoverCount, CountsPresentTilesResting) {
    Board b = fullBoard();
    // 123 carries 130 and 132, 0 carries only 48, 8 carries 48 and 56, and 130 carries only 134.
    EXPECT_EQ(coverCount(b, 123), 2);
    EXPECT_EQ(coverCount(b, 123), fullCover(123));
    EXPECT_EQ(coverCount(b, 0), 1);
    EXPECT_EQ(coverCount(b, 8), 2);
    EXPECT_EQ(coverCount(b, 48), 0);
    EXPECT_EQ(coverCount(b, 130), 1);
    removeTiles(b, {130});
    EXPECT_EQ(coverCount(b, 123), 1);
}

TEST(Blockers, NameTheTilesRestingAndTheHeldSides) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        int p;
        std::vector<int> resting;
        bool sidesHeld;
    };
    const std::vector<Case> cases = {
        {"bottom row end under one tile", {}, 0, {48}, false},
        {"bottom row end under two tiles", {}, 8, {48, 56}, false},
        {"third layer interior held from both sides only", {}, 89, {}, true},
        {"fourth layer interior under both top tiles and held", {}, 123, {130, 132}, true},
        {"second layer tile with its left neighbour gone", {48}, 49, {88}, false},
        {"a free row end", {}, 48, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b = fullBoard();
        for (int p : c.removed) b.present[p] = false;
        const Blockers blockers = blockersOf(b, c.p);
        std::vector<int> resting;
        for (int16_t q : blockers.resting)
            if (q != kNoTile) resting.push_back(q);
        // Slots follow the table's order, not the position order: 8 lists 56 before 48. Sorting
        // lets the cases be written in ascending order.
        std::sort(resting.begin(), resting.end());
        EXPECT_EQ(resting, c.resting);
        EXPECT_EQ(blockers.sidesHeld, c.sidesHeld);
        // any() and isFree reach their answers by separate code, so each case also checks that the
        // two agree.
        EXPECT_EQ(blockers.any(), !isFree(b, c.p));
    }
}

TEST(Blockers, HoldExactlyTheTilesThatAreNotFree) {
    Board b = fullBoard();
    // Leaves a mixture of covered, held and open tiles in several layers, so the sweep meets both
    // kinds of blocker, alone and together.
    removeTiles(b, {134, 135, 130, 88, 93, 48, 0, 1});
    for (int p = 0; p < kTiles; ++p) {
        // Both functions are defined only for a tile that is still present.
        if (!b.present[p]) continue;
        SCOPED_TRACE(p);
        EXPECT_EQ(blockersOf(b, p).any(), !isFree(b, p));
    }
}

TEST(FullCover, PerLayerAndNeverReachedWhereFewerCanRest) {
    EXPECT_EQ(fullCover(0), 2);
    EXPECT_EQ(fullCover(48), 1);
    EXPECT_EQ(fullCover(88), 1);
    EXPECT_EQ(fullCover(118), 2);
    EXPECT_EQ(fullCover(130), 0);
    EXPECT_EQ(fullCover(134), 0);
    const Board b = fullBoard();
    // These lie in the top and bottom rows of layers 1 and 4, where only one tile can rest
    // although full cover there is 2. Position 0 has just 48 on it and 127 just 132, so even a
    // full board never hides them completely.
    for (int p : {0, 7, 40, 47, 119, 120, 127, 128}) {
        SCOPED_TRACE(p);
        EXPECT_LT(coverCount(b, p), fullCover(p));
    }
}

int kindAt(int p) {
    return p / 4 + 1; // as fullBoard deals them
}

TEST(FreeTiles, CountsEachKind) {
    const FreeTiles free(fullBoard());
    int total = 0;
    for (int kind = 1; kind <= kKinds; ++kind) total += free.ofKind(kind);
    EXPECT_EQ(total, 28);
    EXPECT_EQ(free.ofKind(34), 2); // 134 and 135
    EXPECT_EQ(free.ofKind(13), 1); // 48; 49..51 are held or covered
    EXPECT_TRUE(free.anyPair());
    // Every two free tiles of one kind make a pair.
    const std::vector<int> open = freeTiles(fullBoard());
    int pairs = 0;
    // Counts pairs one by one to check the n * (n - 1) / 2 formula. The full board gives six: 93
    // and 94, 105 and 106, 117 and 118, 121 and 122, 125 and 126, 134 and 135.
    for (size_t i = 0; i < open.size(); ++i)
        for (size_t j = i + 1; j < open.size(); ++j) pairs += kindAt(open[i]) == kindAt(open[j]);
    EXPECT_EQ(free.pairs(), pairs);
    EXPECT_GE(pairs, 2); // 93 and 94, 134 and 135 at least
}

// Whether a pair can be taken, on a board reduced to its top two layers.
TEST(FreeTiles, APairNeedsTwoFreeTilesOfOneKind) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        bool pair;
    };
    // Layers 5 and 6 hold kind 33 at 130 and 131 and kind 34 at 132..135.
    const std::vector<Case> cases = {
        {"134 and 135 both free", {}, true},
        {"one free tile of each kind", {131, 133, 134, 135}, false},
        {"nothing left", {130, 131, 132, 133, 134, 135}, false},
        {"two free of kind 34 beneath the top", {130, 131, 134, 135}, true},
        {"layer 5 open: two pairs", {134, 135}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b = fullBoard();
        // Positions 0..129 are layers 1 to 4. Clearing them leaves only the six tiles that the
        // cases name.
        for (int p = 0; p < 130; ++p) b.present[p] = false;
        for (int p : c.removed) b.present[p] = false;
        EXPECT_EQ(FreeTiles(b).anyPair(), c.pair);
        // The two answers come from different loops over the tallies, and must agree on whether a
        // pair exists.
        EXPECT_EQ(FreeTiles(b).pairs() > 0, c.pair);
    }
}

// As a player counts the pairs in view: two or three free tiles of a kind
// make one pair to take, four make two. Only layer 5 (130..133, all four
// free) is left, dealt the kinds of each case.
TEST(FreeTiles, PairsAtOnceAsAPlayerCountsThem) {
    struct Case {
        const char* what;
        std::array<int8_t, 4> kinds;
        int pairs;
    };
    const std::vector<Case> cases = {
        {"four kinds", {1, 2, 3, 4}, 0},       {"two of one kind", {1, 1, 3, 4}, 1},
        {"two of two kinds", {1, 2, 1, 2}, 2}, {"three of one kind", {1, 1, 1, 4}, 1},
        {"four of one kind", {7, 7, 7, 7}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b = fullBoard();
        b.present.fill(false);
        for (int i = 0; i < 4; ++i) {
            b.present[130 + i] = true;
            // Replaces the kinds from fullBoard, which would always give two of 33 and two of 34.
            b.kind[130 + i] = c.kinds[i];
        }
        // Halves are dropped: three of a kind give 3 / 2 = 1, while pairs() would count 3 for the
        // same tiles.
        EXPECT_EQ(FreeTiles(b).pairsAtOnce(), c.pairs);
    }
}

TEST(FreeTiles, EmptyBoardHasNone) {
    Board b = fullBoard();
    // The kinds stay in place, so zero counts show that FreeTiles goes by presence and not by a
    // leftover kind.
    b.present.fill(false);
    const FreeTiles free(b);
    for (int kind = 1; kind <= kKinds; ++kind) EXPECT_EQ(free.ofKind(kind), 0);
    EXPECT_FALSE(free.anyPair());
}

} // namespace
} // namespace kolvash
