// Whole games: dealing and choosing games, clearing boards by the recorded
// order, the win replay and the stalemate notice.
#include "fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freePair;
using testing::pressStep;

TEST(Start, FreshWindowThenFirstDeal) {
    Game g;
    EXPECT_EQ(g.background(), kDemoGrey);
    EXPECT_EQ(g.caption(), "");
    g.formLoad();
    EXPECT_GE(g.gameNo(), 1);
    EXPECT_LE(g.gameNo(), 10000);
    EXPECT_EQ(g.caption(), "Kolvash #" + std::to_string(g.gameNo()));
    EXPECT_EQ(g.background(), kPlayGreen);
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.menuEnabled(mnuRet));
    EXPECT_FALSE(g.menuEnabled(mnuRet1));
    for (const TileView& v : g.views()) {
        EXPECT_TRUE(v.visible && v.enabled);
        EXPECT_EQ(v.set, PictureSet::pai);
    }
    for (int p = 0; p < kTiles; ++p) EXPECT_EQ(g.views()[p].kind, g.board().tileKind[p]);
}

TEST(ChooseGame, CancelChangesNothing) {
    Game g = dealt(77);
    g.mnuHintClick();
    g.mnuKaiClick();
    g.formMouseDown();
    const auto views = g.views();
    const int remaining = g.remaining();
    g.gselClick(std::nullopt);
    EXPECT_EQ(g.gameNo(), 77);
    EXPECT_EQ(g.caption(), "Kolvash #77");
    EXPECT_EQ(g.remaining(), remaining);
    EXPECT_TRUE(g.solutionMode());
    EXPECT_TRUE(g.hintOn());
    for (int p = 0; p < kTiles; ++p) EXPECT_EQ(g.views()[p].set, views[p].set);
    EXPECT_TRUE(g.menuEnabled(mnuRet));
    EXPECT_FALSE(g.menuEnabled(mnuHint));
}

TEST(ChooseGame, AcceptedNumberIsDealtAfreshWithHintsOffAndDemonstrationEnded) {
    Game g = dealt(77);
    const auto tiles = g.board().tileKind;
    g.mnuHintClick();
    g.mnuKaiClick();
    g.formMouseDown();
    g.gselClick("abc"); // refused: the same game from its start
    EXPECT_EQ(g.gameNo(), 77);
    EXPECT_EQ(g.board().tileKind, tiles);
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.solutionMode());
    EXPECT_FALSE(g.hintOn());
    EXPECT_EQ(g.hintCaption(), kShowHints);
    EXPECT_TRUE(g.menuEnabled(mnuHint));
    EXPECT_FALSE(g.menuEnabled(mnuRet));
    EXPECT_EQ(g.background(), kPlayGreen);
    g.gselClick("9999");
    EXPECT_EQ(g.caption(), "Kolvash #9999");
    EXPECT_NE(g.board().tileKind, tiles);
}

TEST(NewGame, DrawsANumberAndDealsIt) {
    Game g = dealt(77);
    g.mnuHintClick();
    g.mnuKaiClick();
    g.mnuNewClick();
    EXPECT_FALSE(g.hintOn());
    EXPECT_FALSE(g.solutionMode());
    EXPECT_EQ(g.caption(), "Kolvash #" + std::to_string(g.gameNo()));
    Game same = dealt(g.gameNo());
    EXPECT_EQ(same.board().tileKind, g.board().tileKind);
}

// Every deal can be cleared by its demonstration, and by a player taking the
// recorded pairs, which ends in the win replay.
TEST(Demonstration, ClearsEveryDeal) {
    Game g;
    g.formLoad();
    for (int n = 1; n <= 10000; ++n) {
        g.gselClick(std::to_string(n));
        g.mnuKaiClick();
        for (int i = 0; i < kPairs; ++i) {
            ASSERT_EQ(g.image1MouseDown(g.nextA()), Request::none) << "game " << n;
            ASSERT_FALSE(g.overlay().visible);
            ASSERT_EQ(g.remaining(), 134 - 2 * i) << "game " << n << " press " << i;
        }
        ASSERT_FALSE(g.timerRunning());
    }
}

TEST(WinReplay, ShowsThePairsInReverseOrderOfRemovalThenCongratulates) {
    for (int n : {1, 5000, 10000}) {
        Game g = dealt(n);
        g.mnuHintClick(); // hints on at the last removal: the replay is still all yai
        for (int step = kPairs - 1; step >= 0; --step) ASSERT_EQ(pressStep(g, step), Request::none);
        ASSERT_EQ(g.remaining(), 0);
        EXPECT_TRUE(g.timerRunning());
        EXPECT_FALSE(g.menuEnabled(mnuGame));
        EXPECT_FALSE(g.commandAvailable(mnuRet1));
        EXPECT_FALSE(g.commandAvailable(mnuHint));
        EXPECT_TRUE(g.commandAvailable(mnuVer));
        for (const TileView& v : g.views())
            EXPECT_TRUE(!v.visible && !v.enabled && v.set == PictureSet::yai);
        const auto& s = g.construction().solution;
        for (int tick = 0; tick < kPairs; ++tick) {
            const Request r = g.timer1Timer();
            // The last pair removed, construction step 0, comes back first.
            EXPECT_TRUE(g.views()[s[1][tick]].visible && g.views()[s[2][tick]].visible);
            if (tick + 1 < kPairs) {
                EXPECT_FALSE(g.views()[s[1][tick + 1]].visible);
                EXPECT_EQ(r, Request::none);
            } else {
                EXPECT_EQ(r, Request::congratulations);
            }
        }
        EXPECT_FALSE(g.timerRunning());
        EXPECT_EQ(g.timer1Timer(), Request::none) << "no tick once the timer is off";
        g.congratulationsClosed();
        EXPECT_TRUE(g.menuEnabled(mnuGame));
        EXPECT_FALSE(g.hintOn());
        EXPECT_FALSE(g.menuEnabled(mnuRet1));
        EXPECT_EQ(g.remaining(), 136);
        for (const TileView& v : g.views())
            EXPECT_TRUE(v.visible && v.enabled && v.set == PictureSet::pai);
    }
}

TEST(WinReplay, CommandsActNotWhileItRuns) {
    Game g = dealt(3);
    for (int step = kPairs - 1; step >= 0; --step) pressStep(g, step);
    ASSERT_TRUE(g.timerRunning());
    g.mnuRet1Click();
    g.mnuHintClick();
    g.mnuKaiClick();
    g.mnuNewClick();
    g.gselClick("5");
    g.image1MouseDown(0);
    g.formMouseDown();
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_EQ(g.gameNo(), 3);
    EXPECT_FALSE(g.hintOn());
    EXPECT_TRUE(g.timerRunning());
}

// Plays random free pairs on deals 1, 2, ... until a removal leaves tiles
// but no free pair.
Game stalematedGame(bool hints) {
    Random random;
    random.resetSequence();
    random.seedFromNumber(1);
    for (int n = 1;; ++n) {
        Game g = dealt(n);
        if (hints) g.mnuHintClick();
        while (g.remaining() > 0) {
            std::vector<std::pair<int, int>> pairs;
            const auto free = testing::freeTiles(g);
            for (size_t i = 0; i < free.size(); ++i)
                for (size_t j = i + 1; j < free.size(); ++j)
                    if (g.board().tileKind[free[i]] == g.board().tileKind[free[j]])
                        pairs.emplace_back(free[i], free[j]);
            const auto [a, b] =
                pairs[truncate(random.nextUniform(), static_cast<int>(pairs.size()))];
            g.image1MouseDown(a);
            if (g.image1MouseDown(b) == Request::stalemate) return g;
        }
    }
}

TEST(Stalemate, NoticeThenUndoPutsTheLastPairBack) {
    Game g = stalematedGame(false);
    EXPECT_GT(g.remaining(), 0);
    EXPECT_EQ(testing::freePair(g).first, -1);
    EXPECT_TRUE(g.menuEnabled(mnuRet1));
    EXPECT_EQ(g.stalemateClosed(), Request::none);
    EXPECT_FALSE(g.timerRunning());
    const int remaining = g.remaining();
    const int a = g.historyAt(remaining + 2), b = g.historyAt(remaining + 1);
    // Undo straight after the notice puts the last pair back, and no notice
    // follows whatever the board.
    g.mnuRet1Click();
    EXPECT_EQ(g.remaining(), remaining + 2);
    EXPECT_EQ(g.board().present[a] + g.board().present[b], 2);
    EXPECT_TRUE(g.views()[a].visible && g.views()[b].visible);
    EXPECT_TRUE(g.awaitFirst());
}

TEST(Stalemate, WithHintsOnNothingIsMarked) {
    const Game g = stalematedGame(true);
    for (int p = 0; p < kTiles; ++p) EXPECT_FALSE(g.marked(p)) << p;
    for (int p = 0; p < kTiles; ++p) EXPECT_NE(g.views()[p].set, PictureSet::gai) << p;
}

} // namespace
} // namespace kolvash
