// Picks: selection, deselection, removal, ignored picks and the peek.
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freeOfTwoKinds;
using testing::freePair;

constexpr int kGame = 5000;

// Each row starts from a full deal, with or without a tile selected, makes one pick and checks the
// selection and the count of tiles. Only a second tile of the kind changes the count, from 136 to
// 134.
TEST(Selection, StateTable) {
    enum class Pick { freeTile, blockedTile, selectedTile, sameKind, otherKind };
    struct Case {
        const char* what;
        bool selectedBefore;
        Pick pick;
        bool selectedAfter;
        int remainingAfter;
    };
    const Case cases[] = {
        {"free tile selects", false, Pick::freeTile, true, 136},
        {"blocked tile selects nothing", false, Pick::blockedTile, false, 136},
        {"the selected tile again deselects", true, Pick::selectedTile, false, 136},
        {"a second tile of the kind removes the pair", true, Pick::sameKind, false, 134},
        {"a tile of another kind is ignored", true, Pick::otherKind, true, 136},
        {"a blocked tile keeps the selection", true, Pick::blockedTile, true, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = dealt(kGame);
        const auto [a, b] = freePair(g);
        const auto [first, other] = freeOfTwoKinds(g);
        // Tiles of two kinds are needed only for the pick of another kind; the other rows use the
        // free pair, so that b is the partner of the selected a.
        const int selected = c.pick == Pick::otherKind ? first : a;
        if (c.selectedBefore) g.pick(selected);
        // Position 0 serves as the blocked tile, as on a full board another tile lies on it.
        const int target = c.pick == Pick::freeTile       ? a
                           : c.pick == Pick::blockedTile  ? 0
                           : c.pick == Pick::selectedTile ? a
                           : c.pick == Pick::sameKind     ? b
                                                          : other;
        // No row may end in a notice: a single removal here leaves free pairs on the board.
        EXPECT_EQ(g.pick(target), Notice::none);
        EXPECT_EQ(g.selected().has_value(), c.selectedAfter);
        EXPECT_EQ(g.remaining(), c.remainingAfter);
        if (c.selectedAfter) {
            // Where nothing was selected before, the tile picked is a itself, so the same value is
            // right for every row that ends with a selection.
            EXPECT_EQ(g.selected(), selected);
            EXPECT_EQ(g.views()[selected].face, Face::highlighted);
        }
    }
}

TEST(Selection, DeselectedTileGoesBackToItsHintOrPlainFace) {
    for (bool hints : {false, true}) {
        SCOPED_TRACE(hints ? "hints on" : "hints off");
        Game g = dealt(kGame);
        if (hints) g.toggleHints();
        const int a = freePair(g).first;
        g.pick(a);
        EXPECT_EQ(g.views()[a].face, Face::highlighted);
        g.pick(a);
        // The tile is one of a free pair, so with hints on it is marked and must show the hinted
        // face again.
        EXPECT_EQ(g.views()[a].face, hints ? Face::hinted : Face::plain);
        EXPECT_FALSE(g.selected());
    }
}

TEST(Removal, TakesBothTilesAwayAndUndoPutsThemBack) {
    // Both orders are tried because the last pair is kept in the order of the picks, not sorted by
    // position.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "higher position first" : "lower position first");
        Game g = dealt(kGame);
        EXPECT_FALSE(g.lastRemoved()) << "nothing removed yet";
        auto [a, b] = freePair(g);
        if (reversed) std::swap(a, b);
        g.pick(a);
        g.pick(b);
        EXPECT_EQ(g.remaining(), 134);
        EXPECT_EQ(g.lastRemoved(), (Step{static_cast<int16_t>(a), static_cast<int16_t>(b)}));
        for (int q : {a, b}) {
            EXPECT_FALSE(g.views()[q].visible);
            EXPECT_FALSE(g.board().present[q]);
        }
        g.undo();
        for (int q : {a, b}) EXPECT_TRUE(g.board().present[q] && g.views()[q].visible);
        EXPECT_FALSE(g.lastRemoved()) << "every pair back";
    }
    // A game that has dealt nothing must answer as well, with no pair.
    EXPECT_FALSE(Game().lastRemoved()) << "before the first deal";
}

// After a removal the game knows at once whether a pair is left: the tiles
// freed by the removal count.
TEST(Removal, StalemateTestSeesTilesFreedByTheRemoval) {
    Game g = dealt(kGame);
    // The guided pairs keep the deal clearable, so after each of the twenty removals a free pair
    // must be left, and the second pick must not report a stalemate. Twenty pairs are 40 tiles,
    // which leaves 96 of 136.
    for (int i = 0; i < 20; ++i) {
        const auto [a, b] = testing::guidedPair(g);
        ASSERT_GE(a, 0);
        g.pick(a);
        EXPECT_EQ(g.pick(b), Notice::none) << "removal " << i << " left a free pair";
    }
    EXPECT_EQ(g.remaining(), 96);
}

// The peek shows a blocked tile only while it is partly in view.
TEST(Peek, OnlyPartlyCoveredBlockedTiles) {
    struct Case {
        const char* what;
        int p;
        bool shown;
    };
    // A tile is shown only when something covers it in part. Hidden completely, it gives no peek,
    // and neither does a tile held only by its neighbours, which can be seen anyway.
    const Case cases[] = {
        {"one layer-2 tile on it", 0, true},
        {"two layer-2 tiles hide it completely", 8, false},
        {"layer 2 under one layer-3 tile: hidden completely", 49, false},
        {"layer 4 under two layer-5 tiles", 123, false},
        {"layer 5 under the half-covering layer-6 tile", 130, true},
        {"layer 4 position that carries only one tile", 119, true},
        {"nothing on it, held by both neighbours: in full view", 89, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = dealt(kGame);
        g.pick(c.p);
        EXPECT_EQ(g.peek().has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(g.peek()->position, c.p);
        }
        // The release is made in the rows without a peek too, where it must simply leave none.
        g.release();
        EXPECT_FALSE(g.peek());
    }
}

TEST(Peek, KeepsTheSelectionAndShowsTheCurrentFace) {
    Game g = dealt(kGame);
    g.toggleHints();
    const int a = freePair(g).first;
    g.pick(a);
    // Picking a blocked tile while a is selected opens the peek, and the selection must survive
    // it.
    g.pick(0);
    ASSERT_TRUE(g.peek());
    EXPECT_EQ(g.peek()->kind, g.board().kind[0]);
    EXPECT_EQ(g.peek()->face, g.views()[0].face);
    EXPECT_EQ(g.selected(), a);
}

// A peek held while a new deal comes (by the menu's keys, which work while the
// button is down) goes on showing the tile it was given until the release.
TEST(Peek, KeepsItsPictureAcrossANewDeal) {
    // The peek must go on showing this kind. If deal 2 had the same one at position 0, a picture
    // wrongly taken from the new deal would pass unnoticed.
    const int kindInGame1 = dealt(1).board().kind[0];
    ASSERT_NE(dealt(2).board().kind[0], kindInGame1) << "the two deals must differ at 0";
    const std::function<void(Game&)> newDeals[] = {
        [](Game& g) { g.chooseGame("2"); },
        [](Game& g) { g.newRandomGame(); },
    };
    // Each way to a new deal gets its own game, with the peek opened before the deal changes and
    // released only at the end.
    for (const auto& newDeal : newDeals) {
        Game g = dealt(1);
        g.pick(0); // blocked, one tile on it
        ASSERT_TRUE(g.peek());
        newDeal(g);
        ASSERT_TRUE(g.peek());
        EXPECT_EQ(g.peek()->position, 0);
        EXPECT_EQ(g.peek()->kind, kindInGame1);
        EXPECT_EQ(g.peek()->face, Face::plain);
        g.release();
        EXPECT_FALSE(g.peek());
    }
}

TEST(Selection, LoneFreeTileStaysSelected) {
    Game g = dealt(kGame);
    const FreeTiles free(g.board());
    for (int p : testing::freeTiles(g)) {
        // A count of 1 means that no other free tile can pair with this one.
        if (free.ofKind(g.board().kind[p]) != 1) continue;
        g.pick(p);
        // Picking all the other free tiles in turn removes nothing, as none is of the selected
        // kind, so the list stays right throughout the loop.
        for (int q : testing::freeTiles(g))
            if (q != p) g.pick(q);
        EXPECT_EQ(g.selected(), p);
        return;
    }
    // Whether such a tile exists depends on the deal, so without one the test is skipped, not
    // failed.
    GTEST_SKIP() << "no lone free tile in this deal";
}

} // namespace
} // namespace kolvash
