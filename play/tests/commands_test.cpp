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

// The assertion stops a {-1, -1} from freePair before it reaches pick. ASSERT_GE returns from this
// helper alone, so a caller goes on with the board as it stood.
void removeFreePair(Game& g) {
    const auto [a, b] = freePair(g);
    ASSERT_GE(a, 0);
    g.pick(a);
    g.pick(b);
}

struct MenuState {
    bool undo, backToStart, hints;
};

MenuState menuOf(const Game& g) {
    return {g.menuEnabled(MenuItem::undo), g.menuEnabled(MenuItem::backToStart),
            g.menuEnabled(MenuItem::hints)};
}

TEST(Menu, EffectsOfEachOperation) {
    struct Case {
        const char* what;
        std::function<void(Game&)> before, operation;
        MenuState expected;
    };
    // An empty std::function throws when called, so rows without preparation hold this do-nothing
    // lambda instead.
    const auto none = [](Game&) {};
    const auto twoRemovals = [](Game& g) {
        removeFreePair(g);
        removeFreePair(g);
    };
    // Expected values stand in the order undo, back to start, hints. In the demonstration back to
    // start is on even with the full board, because it is also a way out. One removal and one undo
    // leave nothing to undo; two removals and one undo leave a pair off the board, so undo stays
    // on.
    const Case cases[] = {
        {"fresh deal", none, none, {false, false, true}},
        {"removal in normal play", none, removeFreePair, {true, true, true}},
        {"removal in the demonstration",
         [](Game& g) { g.startDemonstration(); },
         [](Game& g) { g.pressBackground(); },
         {false, true, false}},
        {"back to start", twoRemovals, [](Game& g) { g.backToStart(); }, {false, false, true}},
        {"undo leaving tiles removed", twoRemovals, [](Game& g) { g.undo(); }, {true, true, true}},
        {"undo reaching the full board",
         removeFreePair,
         [](Game& g) { g.undo(); },
         {false, false, true}},
        {"demonstration start",
         twoRemovals,
         [](Game& g) { g.startDemonstration(); },
         {false, true, false}},
        {"back to start ends the demonstration",
         [](Game& g) { g.startDemonstration(); },
         [](Game& g) { g.backToStart(); },
         {false, false, true}},
        {"hint switch", removeFreePair, [](Game& g) { g.toggleHints(); }, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new deal per row keeps one row's moves from reaching the next.
        Game g = dealt(kGame);
        c.before(g);
        c.operation(g);
        const MenuState m = menuOf(g);
        EXPECT_EQ(m.undo, c.expected.undo);
        EXPECT_EQ(m.backToStart, c.expected.backToStart);
        EXPECT_EQ(m.hints, c.expected.hints);
        for (MenuItem item : {MenuItem::gameMenu, MenuItem::newGame, MenuItem::chooseGame,
                              MenuItem::demonstration, MenuItem::quit, MenuItem::about})
            EXPECT_TRUE(g.menuEnabled(item));
    }
}

TEST(Undo, WalksBackPairByPairNewestFirst) {
    Game g = dealt(kGame);
    std::vector<std::pair<int, int>> removed;
    for (int i = 0; i < 5; ++i) {
        const auto pair = freePair(g);
        removed.push_back(pair);
        g.pick(pair.first);
        g.pick(pair.second);
    }
    // Before the first undo 126 tiles are left. Undoing index i leaves i pairs off, so i = 4 gives
    // 136 - 8 = 128 and i = 0 gives 136. If another pair came back first, removed[i] would still
    // be absent.
    for (int i = 4; i >= 0; --i) {
        g.undo();
        EXPECT_TRUE(g.board().present[removed[i].first]);
        EXPECT_TRUE(g.board().present[removed[i].second]);
        // Board and views are read separately, so a tile back on the board but still hidden in the
        // window fails here.
        EXPECT_TRUE(g.views()[removed[i].first].visible);
        EXPECT_EQ(g.remaining(), 136 - 2 * i);
    }
    EXPECT_FALSE(g.menuEnabled(MenuItem::undo));
    g.undo(); // disabled: nothing happens
    EXPECT_EQ(g.remaining(), 136);
}

TEST(Undo, DropsTheSelectionAndRedrawsTheFaces) {
    for (bool hints : {false, true}) {
        SCOPED_TRACE(hints ? "hints on" : "hints off");
        Game g = dealt(kGame);
        if (hints) g.toggleHints();
        removeFreePair(g);
        const int selected = freePair(g).first;
        g.pick(selected);
        g.undo();
        EXPECT_FALSE(g.selected());
        for (int p = 0; p < kTiles; ++p) {
            // The expected face comes from marked, which lets one loop serve both settings. The
            // extra check with hints off is needed because a stray mark would otherwise make
            // hinted the expected face and pass.
            const Face expected = g.marked(p) ? Face::hinted : Face::plain;
            EXPECT_EQ(g.views()[p].face, expected) << p;
            if (!hints) {
                EXPECT_FALSE(g.marked(p)) << p;
            }
        }
    }
}

TEST(BackToStart, KeepsTheHintsOn) {
    Game g = dealt(kGame);
    g.toggleHints();
    removeFreePair(g);
    g.backToStart();
    EXPECT_TRUE(g.hintsShown());
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.demonstrating());
    int marks = 0;
    // The switch being on does not show that the marks were worked out again, so they are counted;
    // a true adds one.
    for (int p = 0; p < kTiles; ++p) marks += g.marked(p);
    EXPECT_GT(marks, 0);
}

TEST(Hints, MarkExactlyTheTakeableTiles) {
    Game g = dealt(kGame);
    g.toggleHints();
    const FreeTiles free(g.board());
    for (int p = 0; p < kTiles; ++p) {
        // Both halves are needed. In game 1 kind 25 is free at 64, 80 and 135, so these are
        // marked, but its covered tile 132 is not, although its kind passes the count. Tile 134 is
        // free, yet the only free one of kind 13, and stays plain.
        const bool takeable = testing::isFreeNow(g, p) && free.ofKind(g.board().kind[p]) > 1;
        EXPECT_EQ(g.marked(p), takeable) << p;
        EXPECT_EQ(g.views()[p].face, takeable ? Face::hinted : Face::plain) << p;
    }
    g.toggleHints();
    for (int p = 0; p < kTiles; ++p) {
        EXPECT_FALSE(g.marked(p));
        EXPECT_EQ(g.views()[p].face, Face::plain);
    }
    EXPECT_FALSE(g.hintsShown());
}

TEST(Hints, SwitchingDropsTheSelection) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    // Round 0 switches the hints on, round 1 off. The tile belongs to a free pair, so it turns
    // hinted first and plain later; the check asks merely that the highlight is gone.
    for (int round = 0; round < 2; ++round) {
        g.pick(a);
        g.toggleHints();
        EXPECT_FALSE(g.selected());
        EXPECT_NE(g.views()[a].face, Face::highlighted);
    }
}

TEST(Demonstration, StartsFromTheFullBoardWhateverCameBefore) {
    Game g = dealt(kGame);
    g.toggleHints();
    removeFreePair(g);
    removeFreePair(g);
    g.pick(freePair(g).first);
    g.startDemonstration();
    EXPECT_EQ(g.remaining(), 136);
    EXPECT_FALSE(g.selected());
    EXPECT_TRUE(g.demonstrating());
    // The switch keeps its setting through the demonstration while the marks are withheld, so back
    // to start can bring them back.
    EXPECT_TRUE(g.hintsShown());
    const auto& s = g.deal().steps;
    // Steps are in building order and are taken back from the end, so of the 68 pairs index 67
    // comes first.
    EXPECT_EQ(g.demonstrationPair(), s[67]);
    for (int p = 0; p < kTiles; ++p) {
        const bool next = p == s[67].first || p == s[67].second;
        EXPECT_EQ(g.views()[p].face, next ? Face::highlighted : Face::plain) << p;
        EXPECT_FALSE(g.marked(p)) << p;
    }
    g.toggleHints(); // disabled in the demonstration
    EXPECT_TRUE(g.hintsShown());
    g.backToStart();
    EXPECT_FALSE(g.demonstrating());
    int marks = 0;
    for (int p = 0; p < kTiles; ++p) marks += g.views()[p].face == Face::hinted;
    EXPECT_GT(marks, 0) << "the marks come back";
}

TEST(Demonstration, AnyPressRemovesTheHighlightedPair) {
    Game g = dealt(kGame);
    g.startDemonstration();
    const auto& s = g.deal().steps;
    // A press on some other visible tile, then on the background, then a
    // double click: each removes the next recorded pair.
    g.pressTile(0);
    // The press counts wherever it lands: tile 0 was pressed and stays, and the pair of step 67
    // goes instead.
    EXPECT_FALSE(g.board().present[s[67].first] || g.board().present[s[67].second]);
    EXPECT_TRUE(g.board().present[0]);
    g.pressBackground();
    EXPECT_EQ(g.remaining(), 132);
    g.doubleClickTile(1);
    EXPECT_EQ(g.remaining(), 130);
    // Three presses have taken steps 67, 66 and 65, leaving 136 - 6 = 130 tiles, and the highlight
    // has moved on to step 64.
    EXPECT_FALSE(g.board().present[s[65].first] || g.board().present[s[65].second]);
    EXPECT_EQ(g.views()[s[64].first].face, Face::highlighted);
    EXPECT_FALSE(g.menuEnabled(MenuItem::undo));
}

TEST(Demonstration, EmptiedBoardStartsNothing) {
    Game g = dealt(kGame);
    g.startDemonstration();
    // All 68 pairs go without a notice, the last press included. In play an emptied board starts
    // the win replay; here it must not, and the demonstration stays on.
    for (int i = 0; i < kPairs; ++i) ASSERT_EQ(g.pressBackground(), Notice::none);
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_EQ(g.pressBackground(), Notice::none);
    EXPECT_EQ(g.doubleClickBackground(), Notice::none);
    EXPECT_EQ(g.remaining(), 0);
    EXPECT_FALSE(g.replaying());
    EXPECT_TRUE(g.demonstrating());
    for (MenuItem item :
         {MenuItem::backToStart, MenuItem::newGame, MenuItem::chooseGame, MenuItem::demonstration})
        EXPECT_TRUE(g.commandAvailable(item));
}

TEST(Background, PressesOutsideTheDemonstrationChangeNothing) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    g.pick(a);
    EXPECT_EQ(g.pressBackground(), Notice::none);
    EXPECT_EQ(g.doubleClickBackground(), Notice::none);
    EXPECT_EQ(g.selected(), a);
    EXPECT_EQ(g.remaining(), 136);
}

// In the demonstration doubleClickTile takes a pair; in play it leaves alone the selection made by
// the press before it.
TEST(DoubleClick, InPlayIsNoPick) {
    Game g = dealt(kGame);
    const int a = freePair(g).first;
    g.pressTile(a);
    g.doubleClickTile(a);
    g.release();
    EXPECT_EQ(g.selected(), a);
}

TEST(Presses, HiddenOrDisabledViewsTakeNone) {
    Game g = dealt(kGame);
    const auto [a, b] = freePair(g);
    g.pressTile(a);
    g.pressTile(b);
    // The third press tests something only if the tile is hidden by now, so this is asserted
    // first.
    ASSERT_FALSE(g.views()[a].visible);
    g.pressTile(a);
    EXPECT_FALSE(g.selected());
    EXPECT_EQ(g.remaining(), 134);
}

} // namespace
} // namespace kolvash
