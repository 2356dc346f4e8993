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

#include <functional>
#include <random>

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

// ---- the loss decided apart: the game hands out the board as a question ----

// The game's question answered as a worker would: the solver on its board.
void answerNow(Game& g) {
    ASSERT_TRUE(g.question());
    const Question question = *g.question();
    g.answer(question.id, solve(question.board));
}

Step pairOf(std::pair<int, int> tiles) {
    return {static_cast<int16_t>(tiles.first), static_cast<int16_t>(tiles.second)};
}

Game apart(int number) {
    Game g = dealt(number);
    g.setDecidingApart(true);
    return g;
}

// The planned deal played apart up to its fatal move, its question out.
Game atTheFatalQuestion(int number) {
    const Plan plan = *planFor(number);
    Game g = apart(number);
    for (const Step pair : plan.safe) take(g, pair);
    take(g, plan.fatal);
    return g;
}

TEST(LossDecidedApart, TheFatalMoveAsksAndTheAnswerWarns) {
    for (const int number : plannedDeals()) {
        SCOPED_TRACE(number);
        const Plan plan = *planFor(number);
        Game g = apart(number);
        // The recorded order is known to clear the board: nothing to ask.
        for (const Step pair : plan.safe) {
            take(g, pair);
            ASSERT_FALSE(g.question());
        }
        take(g, plan.fatal);
        ASSERT_TRUE(g.question());
        EXPECT_EQ(g.question()->board.present, g.board().present);
        EXPECT_FALSE(g.lossShown());
        EXPECT_FALSE(g.menuEnabled(MenuItem::backToClearable));
        answerNow(g);
        EXPECT_FALSE(g.question());
        EXPECT_TRUE(g.lossJustShown());
        EXPECT_EQ(g.lostAfter(), static_cast<int>(plan.safe.size()));
        EXPECT_TRUE(g.menuEnabled(MenuItem::backToClearable));
    }
}

TEST(LossDecidedApart, AnAnswerToAWithdrawnQuestionIsDropped) {
    const int number = plannedDeals().front();
    Game g = atTheFatalQuestion(number);
    const Question first = *g.question();
    // Undo takes the asked board off the way.
    g.undo();
    EXPECT_FALSE(g.question());
    g.answer(first.id, solve(first.board));
    EXPECT_FALSE(g.lossShown());
    // Redo asks again, as a new question; the old answer still counts for
    // nothing.
    g.redo();
    ASSERT_TRUE(g.question());
    EXPECT_NE(g.question()->id, first.id);
    g.answer(first.id, solve(first.board));
    EXPECT_FALSE(g.lossShown());
    answerNow(g);
    EXPECT_TRUE(g.lossJustShown());
    // A new deal, back to the start and the warning switched off each
    // withdraw the question.
    const std::vector<std::function<void(Game&)>> withdrawals{
        [](Game& game) { game.chooseGame("7"); }, [](Game& game) { game.newRandomGame(); },
        [](Game& game) { game.backToStart(); }, [](Game& game) { game.startDemonstration(); },
        [](Game& game) { game.setLossWarning(false); }};
    for (size_t i = 0; i < withdrawals.size(); ++i) {
        SCOPED_TRACE(i);
        Game h = atTheFatalQuestion(number);
        const Question asked = *h.question();
        withdrawals[i](h);
        EXPECT_FALSE(h.question());
        h.answer(asked.id, solve(asked.board));
        EXPECT_FALSE(h.lossShown());
    }
}

TEST(LossDecidedApart, MovesMadeMeanwhileWaitTheirTurn) {
    for (const int number : plannedDeals()) {
        SCOPED_TRACE(number);
        const Plan plan = *planFor(number);
        Game g = atTheFatalQuestion(number);
        const uint64_t asked = g.question()->id;
        // Two more pairs, and one of them undone again: the fatal board is
        // still on the way, so the question stands.
        take(g, pairOf(testing::freePair(g)));
        const auto second = testing::freePair(g);
        if (second.first < 0) continue;
        take(g, pairOf(second));
        g.undo();
        ASSERT_TRUE(g.question());
        EXPECT_EQ(g.question()->id, asked);
        answerNow(g);
        // The loss is put at the fatal pair, not at the last one.
        EXPECT_FALSE(g.question());
        EXPECT_TRUE(g.lossShown());
        EXPECT_FALSE(g.lossJustShown());
        EXPECT_EQ(g.lostAfter(), static_cast<int>(plan.safe.size()));
        g.backToClearable();
        EXPECT_EQ(g.remaining(), kTiles - 2 * static_cast<int>(plan.safe.size()));
        EXPECT_FALSE(g.lossShown());
    }
}

TEST(LossDecidedApart, SwitchedBackAnswersTheQuestionAtOnce) {
    Game g = atTheFatalQuestion(plannedDeals().front());
    ASSERT_TRUE(g.question());
    g.setDecidingApart(false);
    EXPECT_FALSE(g.question());
    EXPECT_TRUE(g.lossJustShown());
}

// The same random moves in two games, one deciding within each move and one
// apart, its questions answered late, some never (a later move withdraws
// them), some answered twice: whenever no question is out, both know the same.
TEST(LossDecidedApart, KnowsWhatTheGameDecidingAtOnceKnows) {
    for (const int number : {1, 2, 3, 40, 777}) {
        SCOPED_TRACE(number);
        std::mt19937 random(static_cast<unsigned>(number));
        Game now = dealt(number);
        Game later = apart(number);
        std::optional<Question> old;
        for (int move = 0; move < 60 && now.remaining() > 0; ++move) {
            const int roll = static_cast<int>(random() % 10);
            if (roll < 2 && now.menuEnabled(MenuItem::undo)) {
                now.undo();
                later.undo();
            } else if (roll < 3 && now.menuEnabled(MenuItem::redo)) {
                for (Game* game : {&now, &later})
                    if (game->redo() == Notice::stalemate) game->stalemateClosed();
            } else {
                std::vector<Step> pairs;
                for (const int p : testing::freeTiles(now))
                    for (const int q : testing::freeTiles(now))
                        if (p < q && testing::sameKind(now, p, q)) pairs.push_back(pairOf({p, q}));
                if (pairs.empty()) break;
                const Step pair = pairs[random() % pairs.size()];
                take(now, pair);
                take(later, pair);
            }
            if (old && random() % 2 == 0) later.answer(old->id, solve(old->board));
            if (later.question() && random() % 3 == 0) {
                old = later.question();
                answerNow(later);
            }
            ASSERT_EQ(later.board().present, now.board().present);
            if (later.question()) continue;
            ASSERT_EQ(later.lostAfter(), now.lostAfter()) << move;
            ASSERT_EQ(later.menuEnabled(MenuItem::backToClearable),
                      now.menuEnabled(MenuItem::backToClearable));
        }
        while (later.question()) answerNow(later);
        EXPECT_EQ(later.lostAfter(), now.lostAfter());
    }
}

} // namespace
} // namespace kolvash
