// Picks: selection, deselection, removal, ignored picks and the peek overlay.
#include "fixture.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freeOfTwoKinds;
using testing::freePair;

constexpr int kGame = 5000;

TEST(Selection, StateTable) {
    enum class Start { nothingSelected, selected };
    enum class Pick { freeTile, blockedTile, selectedTile, sameKind, otherKind };
    struct Case {
        Start start;
        Pick pick;
        bool selectedAfter;
        int remainingAfter;
    };
    const Case cases[] = {
        {Start::nothingSelected, Pick::freeTile, true, 136},
        {Start::nothingSelected, Pick::blockedTile, false, 136},
        {Start::selected, Pick::selectedTile, false, 136},
        {Start::selected, Pick::sameKind, false, 134},
        {Start::selected, Pick::otherKind, true, 136},
        {Start::selected, Pick::blockedTile, true, 136},
    };
    for (const Case& c : cases) {
        Game g = dealt(kGame);
        const auto [a, b] = freePair(g);
        const auto [first, other] = freeOfTwoKinds(g);
        const int selected = c.pick == Pick::otherKind ? first : a;
        if (c.start == Start::selected) g.erabi(selected);
        const int target = c.pick == Pick::freeTile       ? a
                           : c.pick == Pick::blockedTile  ? 0
                           : c.pick == Pick::selectedTile ? a
                           : c.pick == Pick::sameKind     ? b
                                                          : other;
        EXPECT_EQ(g.erabi(target), Request::none);
        SCOPED_TRACE(static_cast<int>(c.pick));
        EXPECT_EQ(!g.awaitFirst(), c.selectedAfter);
        EXPECT_EQ(g.remaining(), c.remainingAfter);
        if (c.selectedAfter) {
            EXPECT_EQ(g.selPos(), selected);
            EXPECT_EQ(g.views()[selected].set, PictureSet::yai);
        }
    }
}

TEST(Selection, DeselectedTileGoesBackToItsHintOrPlainPicture) {
    for (bool hints : {false, true}) {
        Game g = dealt(kGame);
        if (hints) g.mnuHintClick();
        const int a = freePair(g).first;
        g.erabi(a);
        EXPECT_EQ(g.views()[a].set, PictureSet::yai);
        g.erabi(a);
        EXPECT_EQ(g.views()[a].set, hints ? PictureSet::gai : PictureSet::pai);
        EXPECT_TRUE(g.awaitFirst());
    }
}

TEST(Removal, FirstPickedTileIsRecordedAtTheHigherIndexEitherWay) {
    for (bool reversed : {false, true}) {
        Game g = dealt(kGame);
        auto [a, b] = freePair(g);
        if (reversed) std::swap(a, b);
        g.erabi(a);
        g.erabi(b);
        EXPECT_EQ(g.remaining(), 134);
        EXPECT_EQ(g.historyAt(136), a);
        EXPECT_EQ(g.historyAt(135), b);
        EXPECT_FALSE(g.views()[a].visible);
        EXPECT_FALSE(g.views()[b].visible);
        EXPECT_EQ(g.board().present[a] + g.board().present[b], 0);
    }
}

TEST(Removal, RecountsFreeTilesEveryTime) {
    Game g = dealt(kGame);
    const auto [a, b] = freePair(g);
    g.erabi(a);
    g.erabi(b);
    FreeCount expected{};
    countFree(g.board(), expected);
    EXPECT_EQ(g.freeCount(), expected);
}

// The overlay shows a blocked tile only while it is partly in view.
TEST(Peek, OverlayOnlyForPartlyCoveredBlockedTiles) {
    struct Case {
        int p;
        bool shown;
    };
    const Case cases[] = {
        {0, true},    // one layer-2 tile on it
        {8, false},   // two layer-2 tiles hide it completely
        {49, false},  // layer 2 under one layer-3 tile: hidden completely
        {123, false}, // layer 4 under two layer-5 tiles
        {130, true},  // layer 5 under the half-covering layer-6 tile
        {119, true},  // layer 4 position that carries only one tile
        {89, false},  // nothing on it, held by both neighbours: in full view
    };
    for (const Case& c : cases) {
        Game g = dealt(kGame);
        g.erabi(c.p);
        EXPECT_EQ(g.overlay().visible, c.shown) << c.p;
        if (c.shown) {
            EXPECT_EQ(g.overlay().left, viewLeft(c.p));
            EXPECT_EQ(g.overlay().top, viewTop(c.p));
            EXPECT_EQ(g.overlay().kind, g.board().tileKind[c.p]);
        }
        g.image1MouseUp();
        EXPECT_FALSE(g.overlay().visible);
    }
}

TEST(Peek, KeepsTheSelectionAndShowsTheCurrentPicture) {
    Game g = dealt(kGame);
    g.mnuHintClick();
    const int a = freePair(g).first;
    g.erabi(a);
    g.erabi(0);
    EXPECT_TRUE(g.overlay().visible);
    EXPECT_EQ(g.overlay().set, g.views()[0].set);
    EXPECT_FALSE(g.awaitFirst());
    EXPECT_EQ(g.selPos(), a);
}

TEST(Selection, LoneFreeTileStaysSelected) {
    Game g = dealt(kGame);
    FreeCount counts{};
    countFree(g.board(), counts);
    for (int p : testing::freeTiles(g)) {
        if (counts[g.board().tileKind[p]] != 1) continue;
        g.erabi(p);
        for (int q : testing::freeTiles(g))
            if (q != p) g.erabi(q);
        EXPECT_FALSE(g.awaitFirst());
        EXPECT_EQ(g.selPos(), p);
        return;
    }
    GTEST_SKIP() << "no lone free tile in this deal";
}

} // namespace
} // namespace kolvash
