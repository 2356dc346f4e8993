// Undo, back to start, hints and the demonstration, and what each does to the
// menu.
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freePair;

constexpr int kGame = 1;

void removeFreePair(Game& g) {
    const auto [a, b] = freePair(g);
    ASSERT_GE(a, 0);
    g.erabi(a);
    g.erabi(b);
}

struct MenuState {
    bool ret1, ret, hint;
};

MenuState menuOf(const Game& g) {
    return {g.menuEnabled(mnuRet1), g.menuEnabled(mnuRet), g.menuEnabled(mnuHint)};
}

TEST(Menu, EffectsOfEachOperation) {
    struct Case {
        const char* what;
        std::function<void(Game&)> before, operation;
        MenuState expected;
    };
    const auto none = [](Game&) {};
    const auto twoRemovals = [](Game& g) {
        removeFreePair(g);
        removeFreePair(g);
    };
    const Case cases[] = {
        {"fresh deal", none, none, {false, false, true}},
        {"removal in normal play", none, removeFreePair, {true, true, true}},
        {"removal in the demonstration",
         [](Game& g) { g.mnuKaiClick(); },
         [](Game& g) { g.formMouseDown(); },
         {false, true, false}},
        {"modoru", twoRemovals, [](Game& g) { g.modoru(); }, {false, false, true}},
        {"back to start", twoRemovals, [](Game& g) { g.mnuRetClick(); }, {false, false, true}},
        {"undo leaving tiles removed",
         twoRemovals,
         [](Game& g) { g.mnuRet1Click(); },
         {true, true, true}},
        {"undo reaching the full board",
         removeFreePair,
         [](Game& g) { g.mnuRet1Click(); },
         {false, false, true}},
        {"demonstration start",
         twoRemovals,
         [](Game& g) { g.mnuKaiClick(); },
         {false, true, false}},
        {"back to start ends the demonstration",
         [](Game& g) { g.mnuKaiClick(); },
         [](Game& g) { g.mnuRetClick(); },
         {false, false, true}},
        {"hint switch", removeFreePair, [](Game& g) { g.mnuHintClick(); }, {true, true, true}},
    };
    for (const Case& c : cases) {
        Game g = dealt(kGame);
        c.before(g);
        c.operation(g);
        const MenuState m = menuOf(g);
        EXPECT_EQ(m.ret1, c.expected.ret1) << c.what;
        EXPECT_EQ(m.ret, c.expected.ret) << c.what;
        EXPECT_EQ(m.hint, c.expected.hint) << c.what;
        for (MenuItem item : {mnuGame, mnuNew, gsel, mnuKai, mnuEnd, mnuVer})
            EXPECT_TRUE(g.menuEnabled(item)) << c.what;
    }
}

TEST(Undo, WalksBackPairByPairNewestFirst) {
    Game g = dealt(kGame);
    std::vector<std::pair<int, int>> removed;
    for (int i = 0; i < 5; ++i) {
        const auto pair = freePair(g);
        removed.push_back(pair);
        g.erabi(pair.first);
        g.erabi(pair.second);
    }
    for (int i = 4; i >= 0; --i) {
        g.mnuRet1Click();
        EXPECT_EQ(g.board().present[removed[i].first], 1);
        EXPECT_EQ(g.board().present[removed[i].second], 1);
        EXPECT_TRUE(g.views()[removed[i].first].visible);
        EXPECT_EQ(g.remaining(), 136 - 2 * i);
    }
    EXPECT_FALSE(g.menuEnabled(mnuRet1));
    g.mnuRet1Click(); // disabled: nothing happens
    EXPECT_EQ(g.remaining(), 136);
}

TEST(Undo, DropsTheSelectionAndRedrawsPictures) {
    for (bool hints : {false, true}) {
        Game g = dealt(kGame);
        if (hints) g.mnuHintClick();
        removeFreePair(g);
        const int selected = freePair(g).first;
        g.erabi(selected);
        g.mnuRet1Click();
        EXPECT_TRUE(g.awaitFirst());
        for (int p = 0; p < kTiles; ++p) {
            const PictureSet expected = g.marked(p) ? PictureSet::gai : PictureSet::pai;
            ASSERT_EQ(g.views()[p].set, expected) << p;
        }
        if (!hints) {
            for (int p = 0; p < kTiles; ++p) ASSERT_FALSE(g.marked(p));
        }
    }
}

TEST(BackToStart, KeepsHintStateAndCaption) {
    Game g = dealt(kGame);
    g.mnuHintClick();
    removeFreePair(g);
    g.mnuRetClick();
    EXPECT_TRUE(g.hintOn());
    EXPECT_EQ(g.hintCaption(), kHideHints);
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_EQ(g.background(), kPlayGreen);
    int marks = 0;
    for (int p = 0; p < kTiles; ++p) marks += g.marked(p);
    EXPECT_GT(marks, 0);
}

TEST(Hints, MarkExactlyTheTakeableTiles) {
    Game g = dealt(kGame);
    g.mnuHintClick();
    FreeCount counts{};
    countFree(g.board(), counts);
    for (int p = 0; p < kTiles; ++p) {
        const bool takeable = testing::isFreeNow(g, p) && counts[g.board().tileKind[p]] > 1;
        EXPECT_EQ(g.marked(p), takeable) << p;
        EXPECT_EQ(g.views()[p].set, takeable ? PictureSet::gai : PictureSet::pai) << p;
    }
    g.mnuHintClick();
    for (int p = 0; p < kTiles; ++p) {
        EXPECT_FALSE(g.marked(p));
        EXPECT_EQ(g.views()[p].set, PictureSet::pai);
    }
    EXPECT_EQ(g.hintCaption(), kShowHints);
}

TEST(Hints, SwitchingDropsTheSelection) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    for (int round = 0; round < 2; ++round) {
        g.erabi(a);
        g.mnuHintClick();
        EXPECT_TRUE(g.awaitFirst());
        EXPECT_NE(g.views()[a].set, PictureSet::yai);
    }
}

TEST(Demonstration, StartsFromTheFullBoardWhateverCameBefore) {
    Game g = dealt(kGame);
    g.mnuHintClick();
    removeFreePair(g);
    removeFreePair(g);
    g.erabi(freePair(g).first);
    g.mnuKaiClick();
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_TRUE(g.awaitFirst());
    EXPECT_EQ(g.background(), kDemoGrey);
    EXPECT_EQ(g.hintCaption(), kHideHints);
    EXPECT_TRUE(g.hintOn());
    const auto& s = g.construction().solution;
    EXPECT_EQ(g.nextA(), s[1][67]);
    EXPECT_EQ(g.nextB(), s[2][67]);
    for (int p = 0; p < kTiles; ++p) {
        const bool next = p == s[1][67] || p == s[2][67];
        ASSERT_EQ(g.views()[p].set, next ? PictureSet::yai : PictureSet::pai) << p;
        ASSERT_FALSE(g.marked(p));
    }
    g.mnuHintClick(); // disabled in the demonstration
    EXPECT_TRUE(g.hintOn());
    g.mnuRetClick();
    EXPECT_EQ(g.background(), kPlayGreen);
    EXPECT_FALSE(g.solutionMode());
    int marks = 0;
    for (int p = 0; p < kTiles; ++p) marks += g.views()[p].set == PictureSet::gai;
    EXPECT_GT(marks, 0) << "the marks come back";
}

TEST(Demonstration, AnyPressRemovesTheHighlightedPair) {
    Game g = dealt(kGame);
    g.mnuKaiClick();
    const auto& s = g.construction().solution;
    // A press on some other visible tile, then on the background, then a
    // double click: each removes the next recorded pair.
    g.image1MouseDown(0);
    EXPECT_EQ(g.board().present[s[1][67]] + g.board().present[s[2][67]], 0);
    EXPECT_EQ(g.board().present[0], 1);
    g.formMouseDown();
    EXPECT_EQ(g.remaining(), 132);
    g.image1DblClick(1);
    EXPECT_EQ(g.remaining(), 130);
    EXPECT_EQ(g.board().present[s[1][65]] + g.board().present[s[2][65]], 0);
    EXPECT_EQ(g.views()[s[1][64]].set, PictureSet::yai);
    EXPECT_FALSE(g.menuEnabled(mnuRet1));
}

TEST(Demonstration, EmptiedBoardStartsNothing) {
    Game g = dealt(kGame);
    g.mnuKaiClick();
    for (int i = 0; i < kPairs; ++i) ASSERT_EQ(g.formMouseDown(), Request::none);
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_EQ(g.formMouseDown(), Request::none);
    EXPECT_EQ(g.formDblClick(), Request::none);
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_FALSE(g.timerRunning());
    EXPECT_EQ(g.background(), kDemoGrey);
    for (MenuItem item : {mnuRet, mnuNew, gsel, mnuKai}) EXPECT_TRUE(g.commandAvailable(item));
}

TEST(Background, PressesOutsideTheDemonstrationChangeNothing) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    g.erabi(a);
    EXPECT_EQ(g.formMouseDown(), Request::none);
    EXPECT_EQ(g.formDblClick(), Request::none);
    EXPECT_FALSE(g.awaitFirst());
    EXPECT_EQ(g.selPos(), a);
    EXPECT_EQ(g.remaining(), 136);
}

TEST(DoubleClick, InPlayIsNoPick) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    g.image1MouseDown(a);
    g.image1DblClick(a);
    g.image1MouseUp();
    EXPECT_FALSE(g.awaitFirst());
    EXPECT_EQ(g.selPos(), a);
}

TEST(Presses, HiddenOrDisabledViewsTakeNone) {
    Game g = dealt(kGame);
    const auto [a, b] = freePair(g);
    g.image1MouseDown(a);
    g.image1MouseDown(b);
    ASSERT_FALSE(g.views()[a].visible);
    g.image1MouseDown(a);
    EXPECT_TRUE(g.awaitFirst());
    EXPECT_EQ(g.remaining(), 134);
}

} // namespace
} // namespace kolvash
