// The loss warning: it comes at exactly the removal after which the board can
// no longer be cleared, and never before, nor in the demonstration.
//
// The positions are built from the rules alone. Taking the pairs of the
// deal's recorded order, in order, always leaves a board that can be cleared
// (the rest of the order clears it). The fatal move takes two free tiles of a
// kind whose other two tiles lie one on the other: the lower can never be
// free while the upper is there, and the upper's only partner left is the
// lower, so that kind can never go.
#include "fixture.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

using testing::dealt;

// The deal's recorded order to a fatal move, and that move.
struct Plan {
    std::vector<Step> safe;
    Step fatal;
};

bool restsOn(int upper, int lower) {
    for (const int16_t q : above[lower])
        if (q == upper) return true;
    return false;
}

bool freeNow(const Board& board, int p) {
    return board.present[p] && isFree(board, p);
}

// Follows the deal's order until two tiles of a stacked kind are free to be
// taken while the stacked two are still on the board; nothing when the order
// touches those tiles first.
std::optional<Plan> planFor(const Deal& deal, std::array<int, 4> tiles) {
    for (int upper = 0; upper < 4; ++upper)
        for (int lower = 0; lower < 4; ++lower) {
            if (!restsOn(tiles[upper], tiles[lower])) continue;
            std::vector<int> others;
            for (int i = 0; i < 4; ++i)
                if (i != upper && i != lower) others.push_back(tiles[i]);
            Board board{deal.kinds, {}};
            board.present.fill(true);
            Plan plan{{}, {static_cast<int16_t>(others[0]), static_cast<int16_t>(others[1])}};
            for (int step = kPairs - 1; step >= 0; --step) {
                if (freeNow(board, others[0]) && freeNow(board, others[1])) return plan;
                const Step next = deal.steps[step];
                for (const int t : tiles)
                    if (next.first == t || next.second == t) return std::nullopt;
                board.present[next.first] = board.present[next.second] = false;
                plan.safe.push_back(next);
            }
        }
    return std::nullopt;
}

std::optional<Plan> planFor(int gameNumber) {
    const Deal deal = dealGame(gameNumber);
    for (int kind = 1; kind <= kKinds; ++kind) {
        std::array<int, 4> tiles{};
        int n = 0;
        for (int p = 0; p < kTiles; ++p)
            if (deal.kinds[p] == kind) tiles[n++] = p;
        if (auto plan = planFor(deal, tiles)) return plan;
    }
    return std::nullopt;
}

void take(Game& g, Step pair) {
    g.pick(pair.first);
    if (g.pick(pair.second) == Notice::stalemate) g.stalemateClosed();
}

// Deals in which such a move exists within the recorded order.
std::vector<int> plannedDeals() {
    std::vector<int> deals;
    for (int n = 1; deals.size() < 6 && n <= 300; ++n)
        if (planFor(n)) deals.push_back(n);
    return deals;
}

TEST(LossWarning, ComesAtExactlyTheFatalMove) {
    const std::vector<int> deals = plannedDeals();
    // The deals and the pairs taken before the fatal move, as planned above.
    const std::vector<std::pair<int, size_t>> expected{{1, 17}, {2, 1},  {3, 14},
                                                       {5, 27}, {6, 31}, {8, 13}};
    ASSERT_EQ(deals.size(), expected.size());
    for (size_t i = 0; i < deals.size(); ++i) {
        EXPECT_EQ(deals[i], expected[i].first);
        EXPECT_EQ(planFor(deals[i])->safe.size(), expected[i].second);
    }
    for (const int number : deals) {
        SCOPED_TRACE(number);
        const Plan plan = *planFor(number);
        Game g = dealt(number);
        for (const Step pair : plan.safe) {
            take(g, pair);
            ASSERT_FALSE(g.lossShown()) << g.remaining();
            EXPECT_FALSE(g.menuEnabled(MenuItem::backToClearable));
        }
        take(g, plan.fatal);
        EXPECT_TRUE(g.lossShown());
        EXPECT_TRUE(g.lossJustShown());
        EXPECT_EQ(g.lostAfter(), static_cast<int>(plan.safe.size()));
        EXPECT_TRUE(g.menuEnabled(MenuItem::backToClearable));
    }
}

TEST(LossWarning, BackToTheLastClearableBoardUndoesExactlyThePairsSince) {
    for (const int number : plannedDeals()) {
        SCOPED_TRACE(number);
        const Plan plan = *planFor(number);
        Game g = dealt(number);
        for (const Step pair : plan.safe) take(g, pair);
        const auto before = g.board().present;
        take(g, plan.fatal);
        // Lost stays lost: two more pairs, whatever they are, and no new news.
        for (int i = 0; i < 2; ++i) {
            const auto [a, b] = testing::freePair(g);
            if (a < 0) break;
            take(g, {static_cast<int16_t>(a), static_cast<int16_t>(b)});
            EXPECT_TRUE(g.lossShown());
            EXPECT_FALSE(g.lossJustShown());
        }
        const int undosBefore = g.usage().undos;
        const int taken = kTiles / 2 - g.remaining() / 2;
        g.backToClearable();
        EXPECT_EQ(g.board().present, before);
        EXPECT_FALSE(g.lossShown());
        EXPECT_FALSE(g.menuEnabled(MenuItem::backToClearable));
        EXPECT_EQ(g.usage().undos - undosBefore, taken - static_cast<int>(plan.safe.size()));
        // Redo takes the fatal pair again, and the warning with it.
        g.redo();
        EXPECT_TRUE(g.lossJustShown());
    }
}

TEST(LossWarning, SwitchedOffSaysNothingAndOnAgainFindsTheFatalMove) {
    const int number = plannedDeals().front();
    const Plan plan = *planFor(number);
    Game g = dealt(number);
    g.setLossWarning(false);
    for (const Step pair : plan.safe) take(g, pair);
    take(g, plan.fatal);
    const auto [a, b] = testing::freePair(g);
    if (a >= 0) take(g, {static_cast<int16_t>(a), static_cast<int16_t>(b)});
    EXPECT_FALSE(g.lossShown());
    EXPECT_FALSE(g.menuEnabled(MenuItem::backToClearable));
    g.setLossWarning(true);
    EXPECT_TRUE(g.lossShown());
    EXPECT_EQ(g.lostAfter(), static_cast<int>(plan.safe.size()));
}

TEST(LossWarning, NeverInTheDemonstration) {
    for (const int number : {1, 2, 3, 5000, 10000}) {
        Game g = dealt(number);
        g.startDemonstration();
        while (g.remaining() > 0) {
            g.pressBackground();
            EXPECT_FALSE(g.lossShown());
            EXPECT_FALSE(g.menuEnabled(MenuItem::backToClearable));
        }
    }
}

TEST(LossWarning, KeptWithTheGame) {
    const int number = plannedDeals().front();
    const Plan plan = *planFor(number);
    Game g = dealt(number);
    for (const Step pair : plan.safe) take(g, pair);
    take(g, plan.fatal);
    Game back;
    ASSERT_FALSE(back.resume(g.saved()));
    EXPECT_TRUE(back.lossShown());
    EXPECT_EQ(back.lostAfter(), g.lostAfter());
    back.backToClearable();
    EXPECT_EQ(back.remaining(), kTiles - 2 * static_cast<int>(plan.safe.size()));
}

// A game brought back from its file is judged as any other: the fatal move
// taken after the resume is told.
TEST(LossWarning, AResumedGameIsJudgedAgain) {
    for (const int number : plannedDeals()) {
        SCOPED_TRACE(number);
        const Plan plan = *planFor(number);
        Game g = dealt(number);
        for (const Step pair : plan.safe) take(g, pair);
        Game back;
        ASSERT_FALSE(back.resume(g.saved()));
        ASSERT_FALSE(back.lossShown());
        take(back, plan.fatal);
        EXPECT_TRUE(back.lossShown());
        EXPECT_EQ(back.lostAfter(), static_cast<int>(plan.safe.size()));
    }
}

// A kept mark of the loss is believed only where the rules bear it out. Deal
// 1 is lost by its 18th pair (17 safe ones before the fatal move); one more
// pair is taken after it, so that the game has 19.
TEST(LossWarning, AKeptMarkIsCheckedAgainstTheRules) {
    const Plan plan = *planFor(1);
    ASSERT_EQ(plan.safe.size(), 17u);
    Game g = dealt(1);
    for (const Step pair : plan.safe) take(g, pair);
    take(g, plan.fatal);
    const auto [a, b] = testing::freePair(g);
    take(g, {static_cast<int16_t>(a), static_cast<int16_t>(b)});
    ASSERT_EQ(g.lostAfter(), 17);
    struct Case {
        std::optional<int> mark;
        const char* problem; // nothing: accepted, the warning shown
    };
    const Case cases[] = {
        {17, nullptr},
        {16, "the deal is told lost at pair 17, after which it can still be cleared"},
        {0, "the deal is told lost at pair 1, after which it can still be cleared"},
        {18, "the deal is told lost at pair 19, but it was lost before"},
        {19, "the deal is told lost at a pair it never reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.mark);
        SavedGame kept = g.saved();
        kept.lostAfter = c.mark;
        Game back;
        const auto problem = back.resume(kept);
        if (!c.problem) {
            ASSERT_FALSE(problem) << *problem;
            EXPECT_TRUE(back.lossShown());
            back.backToClearable();
            EXPECT_EQ(back.remaining(), kTiles - 2 * 17);
            EXPECT_FALSE(back.lossShown());
        } else {
            ASSERT_TRUE(problem);
            EXPECT_EQ(*problem, c.problem);
            EXPECT_NE(back.gameNumber(), 0);
        }
    }
}

} // namespace
} // namespace kolvash
