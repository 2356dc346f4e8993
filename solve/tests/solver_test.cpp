#include "exhaustive.h"
#include "game.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kolvash {
namespace {

Board fullBoard(int game) {
    Board board;
    board.kind = dealGame(game).kinds;
    board.present.fill(true);
    return board;
}

std::vector<Step> freePairs(const Board& board) {
    std::vector<Step> pairs;
    for (int a = 0; a < kTiles; ++a)
        for (int b = a + 1; b < kTiles; ++b)
            if (board.present[a] && board.present[b] && board.kind[a] == board.kind[b] &&
                isFree(board, a) && isFree(board, b))
                pairs.push_back({static_cast<int16_t>(a), static_cast<int16_t>(b)});
    return pairs;
}

void takePair(Board& board, Step pair) {
    board.present[pair.first] = board.present[pair.second] = false;
}

int tilesLeft(const Board& board) {
    int n = 0;
    for (const bool present : board.present) n += present;
    return n;
}

// A position as play reaches it: the game number and the pairs taken.
struct Position {
    int game = 0;
    std::vector<Step> taken;
    Board board;
};

// Every position of one game of seeded random play, from the full board to
// its stalemate or the empty board. Random play starts after the first
// `guided` pairs of the deal's recorded order, so that endgames come too.
std::vector<Position> randomPlay(int game, int guided, std::mt19937& random) {
    Position at{game, {}, fullBoard(game)};
    const Deal deal = dealGame(game);
    for (int step = kPairs - 1; step >= kPairs - guided; --step) {
        at.taken.push_back(deal.steps[step]);
        takePair(at.board, deal.steps[step]);
    }
    std::vector<Position> out{at};
    for (std::vector<Step> pairs = freePairs(at.board); !pairs.empty();
         pairs = freePairs(at.board)) {
        const Step pair = pairs[random() % pairs.size()];
        at.taken.push_back(pair);
        takePair(at.board, pair);
        out.push_back(at);
    }
    return out;
}

// Plays the taken pairs and then the solver's order through the game, by
// picks as a player makes them; empty when the game ends with an empty board.
std::string replayThroughGame(const Position& at, const std::vector<Step>& order) {
    Game game;
    game.start();
    game.chooseGame(std::to_string(at.game));
    std::vector<Step> all = at.taken;
    all.insert(all.end(), order.begin(), order.end());
    for (const Step& pair : all) {
        const int before = game.remaining();
        game.pick(pair.first);
        game.pick(pair.second);
        if (game.remaining() != before - 2)
            return "pair " + std::to_string(pair.first) + "," + std::to_string(pair.second) +
                   " was not taken";
    }
    return game.remaining() == 0 ? "" : std::to_string(game.remaining()) + " tiles left";
}

TEST(Solver, EveryOrderItGivesClearsTheBoardThroughTheGame) {
    std::mt19937 random(7);
    int clearable = 0, unclearable = 0;
    for (int game = 1; game <= 10000; game += 499)
        for (const int guided : {0, 20, 44})
            for (const Position& at : randomPlay(game, guided, random)) {
                const Solution solution = solve(at.board);
                ASSERT_NE(solution.verdict, Verdict::undecided) << "game " << game;
                if (solution.verdict == Verdict::unclearable) {
                    ++unclearable;
                    EXPECT_TRUE(solution.order.empty());
                    continue;
                }
                ++clearable;
                ASSERT_EQ(solution.order.size(), tilesLeft(at.board) / 2u);
                ASSERT_EQ(replayThroughGame(at, solution.order), "") << "game " << game;
            }
    // Random play loses most deals, so both answers are met many times.
    EXPECT_GT(clearable, 200);
    EXPECT_GT(unclearable, 200);
}

// Endgames of at most 40 tiles: the recorded order down to 40 or fewer, then
// random play; the solver's every answer against the plain search.
TEST(Solver, AgreesWithThePlainSearchOnEndgames) {
    std::mt19937 random(11);
    int clearable = 0, unclearable = 0;
    for (int game = 3; game <= 10000; game += 17)
        for (const int guided : {48, 50, 52, 54, 56})
            for (const Position& at : randomPlay(game, guided, random)) {
                testing::Exhaustive plain;
                const bool expected = plain.clearable(at.board);
                const Solution solution = solve(at.board);
                ASSERT_EQ(solution.verdict, expected ? Verdict::clearable : Verdict::unclearable)
                    << "game " << game << " with " << tilesLeft(at.board) << " tiles left";
                (expected ? clearable : unclearable)++;
            }
    EXPECT_GT(clearable, 2000) << unclearable;
    EXPECT_GT(unclearable, 2000) << clearable;
}

// The same board with kinds 1 and 2 calling each other by name: no deal's,
// so the solver must search it rather than play the deal's recorded order,
// and just as clearable.
Board renamed(Board board) {
    for (int8_t& kind : board.kind) kind = kind == 1 ? 2 : kind == 2 ? 1 : kind;
    return board;
}

TEST(Solver, EveryDealIsClearableFromItsStart) {
    for (int game = 1; game <= 10000; game += 101)
        for (const Board& board : {fullBoard(game), renamed(fullBoard(game))}) {
            const Solution solution = solve(board);
            ASSERT_EQ(solution.verdict, Verdict::clearable) << "game " << game;
            ASSERT_EQ(replayThroughGame({game, {}, {}}, solution.order), "") << "game " << game;
        }
}

// Small boards laid out by hand: (position, kind) for every present tile, and
// what the rules make of them.
struct HandBoard {
    const char* name;
    std::vector<std::pair<int, int>> tiles;
    bool clearable;
    // When only one order clears the board: that order.
    std::vector<Step> onlyOrder;
};

Board laidOut(const HandBoard& hand) {
    Board board;
    for (const auto& [p, kind] : hand.tiles) {
        board.present[p] = true;
        board.kind[p] = static_cast<int8_t>(kind);
    }
    return board;
}

const std::vector<HandBoard> kHandBoards = {
    {"empty board", {}, true, {}},
    {"a pair lying one on the other", {{0, 1}, {48, 1}}, false, {}},
    {"a pair resting on each other through a third tile: 94 on 57 on 9",
     {{9, 1}, {57, 2}, {94, 1}, {63, 2}},
     false,
     {}},
    {"two pairs each waiting for the other: 48 on 0, 55 on 7",
     {{48, 1}, {7, 1}, {55, 2}, {0, 2}},
     false,
     {}},
    {"the same two pairs crossed the other way",
     {{48, 1}, {55, 1}, {0, 2}, {7, 2}},
     true,
     {{48, 55}, {0, 7}}},
    {"a row A B B A: the ends first, then the middle",
     {{0, 1}, {1, 2}, {2, 2}, {3, 1}},
     true,
     {{0, 3}, {1, 2}}},
    {"a row A B A B: only the ends are free and they differ",
     {{0, 1}, {1, 2}, {2, 1}, {3, 2}},
     false,
     {}},
    {"one kind four times, stacked in two columns: only the tops pair first",
     {{0, 1}, {48, 1}, {7, 1}, {55, 1}},
     true,
     {{48, 55}, {0, 7}}},
    {"three of a kind free and the fourth under one of them: two of the three pairs work",
     {{48, 1}, {55, 1}, {63, 1}, {7, 1}},
     true,
     {}},
    {"three pairs in a circle through rows and stacks",
     {{48, 1}, {7, 1}, {55, 2}, {40, 2}, {80, 3}, {0, 3}},
     false,
     {}},
    {"the top of the stack first, then down its column",
     {{134, 1}, {135, 1}, {130, 2}, {131, 2}, {132, 3}, {133, 3}},
     true,
     {{134, 135}, {130, 131}, {132, 133}}},
    {"an odd count of a kind can never go", {{48, 1}, {55, 1}, {63, 1}}, false, {}},
};

TEST(Solver, HandLaidBoards) {
    for (const HandBoard& hand : kHandBoards) {
        SCOPED_TRACE(hand.name);
        const Board board = laidOut(hand);
        testing::Exhaustive plain;
        ASSERT_EQ(plain.clearable(board), hand.clearable) << "the table itself is wrong";
        const Solution solution = solve(board);
        EXPECT_EQ(solution.verdict, hand.clearable ? Verdict::clearable : Verdict::unclearable);
        if (!hand.onlyOrder.empty()) {
            EXPECT_EQ(solution.order, hand.onlyOrder);
        }
        // The order clears the board by the free-tile rule.
        Board after = board;
        for (const Step& pair : solution.order) {
            ASSERT_TRUE(after.present[pair.first] && after.present[pair.second]);
            ASSERT_EQ(after.kind[pair.first], after.kind[pair.second]);
            ASSERT_TRUE(isFree(after, pair.first) && isFree(after, pair.second));
            takePair(after, pair);
        }
        if (hand.clearable) {
            EXPECT_EQ(tilesLeft(after), 0);
        }
    }
}

// What one decision proved carries to the boards play reaches from it, and
// only to those: a board inside a lost one, short of a pair that was never
// free there, may still be cleared.
TEST(Solver, ALostBoardsProofCarriesOnlyToBoardsPlayReachesFromIt) {
    const HandBoard lost{"two pairs each waiting for the other: 48 on 0, 55 on 7",
                         {{48, 1}, {7, 1}, {55, 2}, {0, 2}},
                         false,
                         {}};
    ASSERT_EQ(solve(laidOut(lost)).verdict, Verdict::unclearable);
    Board pairNeverFree = laidOut(lost);
    pairNeverFree.present[55] = pairNeverFree.present[0] = false;
    EXPECT_EQ(solve(pairNeverFree).verdict, Verdict::clearable);

    const HandBoard row{"a row A B A B, a free pair of B on top",
                        {{0, 1}, {1, 2}, {2, 1}, {3, 2}, {48, 3}, {55, 3}},
                        false,
                        {}};
    ASSERT_EQ(solve(laidOut(row)).verdict, Verdict::unclearable);
    Board reached = laidOut(row);
    reached.present[48] = reached.present[55] = false;
    EXPECT_EQ(solve(reached).verdict, Verdict::unclearable);
}

TEST(Solver, BoardsNoDealHasAreLeftUndecided) {
    HandBoard six{
        "six of one kind", {{48, 1}, {55, 1}, {63, 1}, {56, 1}, {134, 1}, {135, 1}}, true, {}};
    EXPECT_EQ(solve(laidOut(six)).verdict, Verdict::undecided);
    HandBoard noKind{"a tile of kind 0", {{48, 0}, {55, 0}}, true, {}};
    EXPECT_EQ(solve(laidOut(noKind)).verdict, Verdict::undecided);
}

TEST(Solver, OverItsBudgetItSaysUndecided) {
    // A full board takes more than one node: with a budget of one the solver
    // must not guess. Deal 1 with kinds 1 and 2 called each other's names, so
    // that it is no deal whose recorded order the solver could play.
    Board renamed = fullBoard(1);
    for (int8_t& kind : renamed.kind) kind = kind == 1 ? 2 : kind == 2 ? 1 : kind;
    const Solution solution = solve(renamed, 1);
    EXPECT_EQ(solution.verdict, Verdict::undecided);
    EXPECT_TRUE(solution.order.empty());
}

} // namespace
} // namespace kolvash
