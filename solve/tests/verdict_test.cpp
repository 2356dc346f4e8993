// What the solver says of whole sets of positions: the same verdicts as the
// search it replaced, and the same whatever the kinds are called.
#include "exhaustive.h"
#include "solver.h"
#include "solver_bench_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kolvash {
namespace {

// The first 3028 positions of the solver's benchmark (89 deals of random
// play), as the search of 3.9.0 decided them, hashed by index and verdict.
// A faster search must keep every verdict: a change here is a wrong answer
// somewhere, or the positions themselves changed.
TEST(Verdicts, TheBenchmarksFirstPositionsAreDecidedAsBefore) {
    const std::vector<bench::PlayedPosition> positions = bench::playedPositions(3000);
    ASSERT_EQ(positions.size(), 3028u);
    bench::VerdictDigest digest;
    for (size_t i = 0; i < positions.size(); ++i)
        digest.add(static_cast<uint32_t>(i), solve(positions[i].board).verdict);
    EXPECT_EQ(digest.value(), 0x907c0786a2c983fdULL);
}

int tilesOf(const Board& board, int kind) {
    int n = 0;
    for (int p = 0; p < kTiles; ++p) n += board.present[p] && board.kind[p] == kind;
    return n;
}

// The board with kinds a and b swapped.
Board swapped(Board board, int a, int b) {
    for (int8_t& kind : board.kind)
        if (kind == a)
            kind = static_cast<int8_t>(b);
        else if (kind == b)
            kind = static_cast<int8_t>(a);
    return board;
}

// Which kind a tile shows says nothing about whether the board can be
// cleared. The solver stores what it settled about each kind packed by kind
// number, so every kind with four tiles left is tried under every number
// from 19 to 24 (where the packing crosses from one word to the next), and
// under 1 and 34.
TEST(Verdicts, RenamingTheKindsNeverChangesAVerdict) {
    const std::vector<bench::PlayedPosition> positions = bench::playedPositions(150);
    int compared = 0;
    for (const bench::PlayedPosition& at : positions) {
        if (at.tilesLeft > 100 || at.tilesLeft < 40) continue;
        const Verdict expected = solve(at.board).verdict;
        for (int kind = 1; kind <= kKinds; ++kind) {
            if (tilesOf(at.board, kind) != 4) continue;
            for (const int label : {1, 19, 20, 21, 22, 23, 24, 34}) {
                ASSERT_EQ(solve(swapped(at.board, kind, label)).verdict, expected)
                    << "deal " << at.game << ", " << at.tilesLeft << " tiles left, kind " << kind
                    << " as " << label;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 500);
}

} // namespace
} // namespace kolvash

namespace kolvash {
namespace {

// The present tiles of a real-play position dealt other kinds at random: in
// fours and twos, under labels drawn from all 34, so that every kind number
// meets every kind of place. Kinds with four tiles come first, so that the
// labels near where the packing crosses words are used.
Board dealtAgain(const Board& board, std::mt19937& random) {
    std::vector<int> present;
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p]) present.push_back(p);
    std::shuffle(present.begin(), present.end(), random);
    std::vector<int> labels(kKinds);
    for (int k = 0; k < kKinds; ++k) labels[k] = k + 1;
    std::shuffle(labels.begin(), labels.end(), random);
    std::iter_swap(labels.begin(), std::find(labels.begin(), labels.end(), 22));
    Board again = board;
    size_t next = 0;
    for (int label : labels) {
        const size_t group = present.size() - next >= 4 && random() % 3 != 0 ? 4 : 2;
        for (size_t t = 0; t < group && next < present.size(); ++t)
            again.kind[present[next++]] = static_cast<int8_t>(label);
        if (next == present.size()) break;
    }
    return again;
}

TEST(Verdicts, BoardsDealtWithOtherKindsAgreeWithThePlainSearch) {
    std::mt19937 random(23);
    int clearable = 0, unclearable = 0;
    for (const bench::PlayedPosition& at : bench::playedPositions(3000)) {
        if (at.tilesLeft > 28 || at.tilesLeft < 8) continue;
        for (int round = 0; round < 20; ++round) {
            const Board board = dealtAgain(at.board, random);
            testing::Exhaustive plain;
            const bool expected = plain.clearable(board);
            EXPECT_EQ(solve(board).verdict, expected ? Verdict::clearable : Verdict::unclearable)
                << "deal " << at.game << ", " << at.tilesLeft << " tiles left";
            (expected ? clearable : unclearable)++;
        }
    }
    EXPECT_GT(clearable, 500);
    EXPECT_GT(unclearable, 100);
}

} // namespace
} // namespace kolvash

namespace kolvash {
namespace {

// 60 tiles of deal 1888 in random play, where kind 22 has four tiles left,
// its two lowest free and the other two held: its second and third pairings
// then leave the same board behind, and only what the search records of the
// kind tells them apart. The board can be cleared (the order is replayed),
// under whatever number the kind has.
TEST(Verdicts, AKindWhosePairingsLeaveTheSameBoardIsToldApartUnderEveryNumber) {
    const std::vector<std::pair<int, int>> tiles{
        {0, 11},   {1, 25},  {2, 1},    {8, 6},    {9, 22},  {10, 18}, {11, 17}, {12, 3},  {13, 31},
        {14, 19},  {16, 31}, {17, 8},   {18, 13},  {19, 19}, {20, 27}, {21, 10}, {22, 12}, {24, 14},
        {25, 28},  {26, 3},  {27, 11},  {28, 13},  {29, 21}, {32, 31}, {33, 3},  {34, 18}, {35, 7},
        {40, 14},  {41, 17}, {42, 27},  {43, 21},  {50, 7},  {57, 5},  {58, 29}, {59, 28}, {60, 5},
        {61, 9},   {62, 1},  {65, 2},   {66, 13},  {67, 30}, {68, 22}, {69, 30}, {72, 2},  {73, 5},
        {74, 10},  {80, 22}, {81, 25},  {82, 10},  {95, 22}, {96, 10}, {97, 13}, {98, 3},  {100, 6},
        {101, 29}, {102, 5}, {103, 12}, {104, 31}, {119, 9}, {120, 8}};
    Board board;
    for (const auto& [p, kind] : tiles) {
        board.present[p] = true;
        board.kind[p] = static_cast<int8_t>(kind);
    }
    for (int label = 1; label <= kKinds; ++label) {
        SCOPED_TRACE("kind 22 as " + std::to_string(label));
        const Board named = swapped(board, 22, label);
        const Solution solution = solve(named);
        ASSERT_EQ(solution.verdict, Verdict::clearable);
        Board after = named;
        for (const Step& pair : solution.order) {
            ASSERT_TRUE(after.present[pair.first] && after.present[pair.second]);
            ASSERT_EQ(after.kind[pair.first], after.kind[pair.second]);
            ASSERT_TRUE(isFree(after, pair.first) && isFree(after, pair.second));
            after.present[pair.first] = after.present[pair.second] = false;
        }
        EXPECT_EQ(std::count(after.present.begin(), after.present.end(), true), 0);
    }
}

} // namespace
} // namespace kolvash
