// Whole games: dealing and choosing games, clearing boards by the recorded
// order, the win replay and the stalemate notice.
#include "fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freePair;
using testing::pressStep;

TEST(Start, FreshWindowThenFirstDeal) {
    Game g;
    EXPECT_FALSE(g.dealt());
    g.start();
    EXPECT_GE(g.gameNumber(), 1);
    EXPECT_LE(g.gameNumber(), 10000);
    EXPECT_TRUE(g.dealt());
    EXPECT_FALSE(g.demonstrating());
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.menuEnabled(MenuItem::backToStart));
    EXPECT_FALSE(g.menuEnabled(MenuItem::undo));
    for (const TileView& v : g.views()) {
        EXPECT_TRUE(v.visible && v.enabled);
        EXPECT_EQ(v.face, Face::plain);
    }
    for (int p = 0; p < kTiles; ++p)
        EXPECT_TRUE(g.board().kind[p] >= 1 && g.board().kind[p] <= kKinds);
}

// Hints on, a running demonstration and one pair taken make a state that a fresh deal would
// visibly wipe out.
TEST(ChooseGame, CancelChangesNothing) {
    Game g = dealt(77);
    g.toggleHints();
    g.startDemonstration();
    g.pressBackground();
    // The auto takes a copy, so the later comparison is against the faces from before the call.
    const auto views = g.views();
    const int remaining = g.remaining();
    g.chooseGame(std::nullopt);
    EXPECT_EQ(g.gameNumber(), 77);
    EXPECT_EQ(g.remaining(), remaining);
    EXPECT_TRUE(g.demonstrating());
    EXPECT_TRUE(g.hintsShown());
    for (int p = 0; p < kTiles; ++p) EXPECT_EQ(g.views()[p].face, views[p].face);
    EXPECT_TRUE(g.menuEnabled(MenuItem::backToStart));
    EXPECT_FALSE(g.menuEnabled(MenuItem::hints));
}

TEST(ChooseGame, AcceptedNumberIsDealtAfreshWithHintsOffAndDemonstrationEnded) {
    Game g = dealt(77);
    const auto tiles = g.board().kind;
    g.toggleHints();
    g.startDemonstration();
    g.pressBackground();
    g.chooseGame("abc"); // refused: the same game from its start
    EXPECT_EQ(g.gameNumber(), 77);
    EXPECT_EQ(g.board().kind, tiles);
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.demonstrating());
    EXPECT_FALSE(g.hintsShown());
    EXPECT_TRUE(g.menuEnabled(MenuItem::hints));
    EXPECT_FALSE(g.menuEnabled(MenuItem::backToStart));
    g.chooseGame("9999");
    EXPECT_EQ(g.gameNumber(), 9999);
    EXPECT_NE(g.board().kind, tiles);
}

TEST(NewGame, DrawsANumberAndDealsIt) {
    Game g = dealt(77);
    g.toggleHints();
    g.startDemonstration();
    g.newRandomGame();
    EXPECT_FALSE(g.hintsShown());
    EXPECT_FALSE(g.demonstrating());
    // The drawn number is not known beforehand, so the deal is checked by dealing that number
    // again and comparing the kinds.
    Game same = dealt(g.gameNumber());
    EXPECT_EQ(same.board().kind, g.board().kind);
}

// Every deal can be cleared by its demonstration, and by a player taking the
// recorded pairs, which ends in the win replay.
TEST(Demonstration, ClearsEveryDeal) {
    // One Game goes through all the deals, so from the second on chooseGame also has to end the
    // demonstration left by the deal before.
    Game g;
    g.start();
    for (int n = 1; n <= 10000; ++n) {
        g.chooseGame(std::to_string(n));
        g.startDemonstration();
        for (int i = 0; i < kPairs; ++i) {
            ASSERT_EQ(g.pressTile(g.demonstrationPair().first), Notice::none) << "game " << n;
            ASSERT_FALSE(g.peek().has_value());
            // The first press leaves 134 and the last, i = 67, leaves 0. The pair is asked for
            // anew at each press, since it moves on with every removal.
            ASSERT_EQ(g.remaining(), 134 - 2 * i) << "game " << n << " press " << i;
        }
        ASSERT_FALSE(g.replaying());
    }
}

// Game n played by the recorded order with hints on: the replay is still all
// highlighted, shows the pairs newest first and ends in the congratulations.
void checkWinReplay(int n) {
    Game g = dealt(n);
    g.toggleHints();
    // Taking the build steps backwards keeps each pair free when its turn comes. The press that
    // empties the board reports none as well: the congratulations wait for the replay's last tick.
    for (int step = kPairs - 1; step >= 0; --step) ASSERT_EQ(pressStep(g, step), Notice::none);
    ASSERT_EQ(g.remaining(), 0);
    EXPECT_TRUE(g.replaying());
    EXPECT_FALSE(g.menuEnabled(MenuItem::gameMenu));
    EXPECT_FALSE(g.commandAvailable(MenuItem::undo));
    EXPECT_FALSE(g.commandAvailable(MenuItem::hints));
    EXPECT_TRUE(g.commandAvailable(MenuItem::about));
    for (const TileView& v : g.views())
        EXPECT_TRUE(!v.visible && !v.enabled && v.face == Face::highlighted);
    const auto& s = g.deal().steps;
    for (int tick = 0; tick < kPairs; ++tick) {
        const Notice notice = g.replayTick();
        // The last pair removed, build step 0, comes back first.
        EXPECT_TRUE(g.views()[s[tick].first].visible && g.views()[s[tick].second].visible);
        // Keeps the look ahead from reading s[68], past the last of the 68 steps. Until then, the
        // next pair still being hidden shows that a tick does not run ahead.
        if (tick + 1 < kPairs) {
            EXPECT_FALSE(g.views()[s[tick + 1].first].visible);
            EXPECT_EQ(notice, Notice::none);
        } else {
            EXPECT_EQ(notice, Notice::congratulations);
        }
    }
    EXPECT_FALSE(g.replaying());
    EXPECT_EQ(g.replayTick(), Notice::none) << "no tick once the replay ended";
    // Hints were switched on at the top, so finding them off below shows that accepting resets the
    // switch as well as the tiles.
    g.congratulationsAccepted();
    EXPECT_TRUE(g.menuEnabled(MenuItem::gameMenu));
    EXPECT_FALSE(g.hintsShown());
    EXPECT_FALSE(g.menuEnabled(MenuItem::undo));
    EXPECT_EQ(g.remaining(), 136);
    for (const TileView& v : g.views())
        EXPECT_TRUE(v.visible && v.enabled && v.face == Face::plain);
}

TEST(WinReplay, ShowsThePairsInReverseOrderOfRemovalThenCongratulates) {
    // Both ends of the range of game numbers and one from the middle.
    for (int n : {1, 5000, 10000}) {
        SCOPED_TRACE(n);
        checkWinReplay(n);
    }
}

TEST(WinReplay, CommandsActNotWhileItRuns) {
    Game g = dealt(3);
    for (int step = kPairs - 1; step >= 0; --step) pressStep(g, step);
    ASSERT_TRUE(g.replaying());
    // Had these calls acted, undo would have brought back two tiles, toggleHints turned the switch
    // on and chooseGame replaced the number 3.
    g.undo();
    g.toggleHints();
    g.startDemonstration();
    g.newRandomGame();
    g.chooseGame("5");
    g.pressTile(0);
    g.pressBackground();
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_EQ(g.gameNumber(), 3);
    EXPECT_FALSE(g.hintsShown());
    EXPECT_TRUE(g.replaying());
}

// Plays random free pairs on deals 1, 2, ... until a removal leaves tiles
// but no free pair.
Game stalematedGame(bool hints) {
    // The seed is fixed, so the same picks, and with them the same stalemate, come up on every
    // run. The generator lives outside the loop, so a second deal goes on with new draws instead
    // of repeating the first ones.
    Random random;
    random.resetSequence();
    random.seedFromNumber(1);
    // The only way out is the return at a stalemate. A deal that gets cleared ends the inner loop
    // with 0 remaining, and the next number is tried on a new Game, which leaves the win replay
    // behind.
    for (int n = 1;; ++n) {
        Game g = dealt(n);
        if (hints) g.toggleHints();
        while (g.remaining() > 0) {
            std::vector<std::pair<int, int>> pairs;
            const auto free = testing::freeTiles(g);
            for (size_t i = 0; i < free.size(); ++i)
                for (size_t j = i + 1; j < free.size(); ++j)
                    if (g.board().kind[free[i]] == g.board().kind[free[j]])
                        pairs.emplace_back(free[i], free[j]);
            // There is at least one pair to draw from here: a removal that leaves tiles but no
            // free pair reports the stalemate, and the function returns before another round.
            const auto [a, b] =
                pairs[indexBelow(random.nextUniform(), static_cast<int>(pairs.size()))];
            g.pressTile(a);
            if (g.pressTile(b) == Notice::stalemate) return g;
        }
    }
}

TEST(Stalemate, NoticeThenUndoPutsTheLastPairBack) {
    Game g = stalematedGame(false);
    EXPECT_GT(g.remaining(), 0);
    EXPECT_EQ(testing::freePair(g).first, -1);
    EXPECT_TRUE(g.menuEnabled(MenuItem::undo));
    EXPECT_EQ(g.stalemateClosed(), Notice::none);
    EXPECT_FALSE(g.replaying());
    const int remaining = g.remaining();
    ASSERT_TRUE(g.lastRemoved());
    // Copied out before the undo, which changes what was last removed. The assertion above keeps
    // an empty optional from being dereferenced.
    const auto [a, b] = *g.lastRemoved();
    // Undo straight after the notice puts the last pair back, and no notice
    // follows whatever the board.
    g.undo();
    EXPECT_EQ(g.remaining(), remaining + 2);
    EXPECT_TRUE(g.board().present[a] && g.board().present[b]);
    EXPECT_TRUE(g.views()[a].visible && g.views()[b].visible);
    EXPECT_FALSE(g.selected());
}

TEST(Stalemate, WithHintsOnNothingIsMarked) {
    const Game g = stalematedGame(true);
    // Without a free pair no kind has two free tiles, so the marks must have gone with the last
    // removal.
    for (int p = 0; p < kTiles; ++p) EXPECT_FALSE(g.marked(p)) << p;
    for (int p = 0; p < kTiles; ++p) EXPECT_NE(g.views()[p].face, Face::hinted) << p;
}

// What a call may change that the window shows or goes on from.
struct Seen {
    std::array<TileView, kTiles> views;
    int remaining;
    std::optional<int> selected;
    bool demonstrating, replaying;
    Step demonstrationPair;
    // The defaulted comparison goes through all the fields, so one added here is compared as well,
    // once seen() fills it in.
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const Game& g) {
    return {g.views(),         g.remaining(), g.selected(),
            g.demonstrating(), g.replaying(), g.demonstrationPair()};
}

// Ticks from here to the congratulations.
int ticksToCongratulations(Game& g) {
    // Starts at 1 because the tick that brings the congratulations ends the loop uncounted: with
    // 58 pairs to go, 57 rounds and that one make 58. Should none come, the cap ends the loop at
    // 69, more than a whole replay takes.
    int ticks = 1;
    while (g.replayTick() != Notice::congratulations && ticks <= kPairs) ++ticks;
    return ticks;
}

// The stalemate notice's continuation runs once, for the notice it follows:
// called at any other time (as by a stray or repeated call) it changes nothing.
TEST(Stalemate, ClosingWithNoNoticePendingDoesNothing) {
    // Being constexpr, it can be read in the lambdas below without a capture.
    constexpr int kTicked = 10;
    struct Case {
        const char* what;
        std::function<Game()> make;
    };
    const Case cases[] = {
        {"before the first deal", [] { return Game(); }},
        {"in play, a pair taken and a tile selected",
         [] {
             Game g = dealt(5000);
             pressStep(g, kPairs - 1);
             // This pair is next in the clearing order, so its tile is free and the pick selects
             // it.
             g.pick(g.deal().steps[kPairs - 2].first);
             return g;
         }},
        {"in the demonstration",
         [] {
             Game g = dealt(5000);
             g.startDemonstration();
             g.pressBackground();
             return g;
         }},
        {"the notice closed already",
         [] {
             Game g = stalematedGame(false);
             // Uses up the call that belongs to the notice; the one in the loop is then a repeat.
             g.stalemateClosed();
             return g;
         }},
        {"the notice left by undo",
         [] {
             Game g = stalematedGame(false);
             g.undo();
             return g;
         }},
        {"the win replay part-way",
         [] {
             Game g = dealt(3);
             for (int step = kPairs - 1; step >= 0; --step) pressStep(g, step);
             for (int tick = 0; tick < kTicked; ++tick) g.replayTick();
             return g;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = c.make();
        const Seen before = seen(g);
        EXPECT_EQ(g.stalemateClosed(), Notice::none);
        EXPECT_TRUE(seen(g) == before);
        if (g.replaying()) {
            // Ten ticks in, the replay has 68 - 10 = 58 to go. A restart would need 68, and a tick
            // made by the call itself would leave 57.
            EXPECT_EQ(ticksToCongratulations(g), kPairs - kTicked);
        }
    }
}

} // namespace
} // namespace kolvash
