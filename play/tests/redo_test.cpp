// Redo: what undo put back is taken again, newest undo first, and only until
// the player does something else.
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::guidedPair;
using testing::presentCount;
using testing::pressStep;

constexpr int kGame = 7;

using testing::takeGuidedPair;

TEST(Redo, TakesBackWhatUndoPutBackInTheSameOrder) {
    Game g = dealt(kGame);
    std::vector<Step> taken;
    for (int i = 0; i < 4; ++i) taken.push_back(takeGuidedPair(g));
    const Board afterFour = g.board();
    for (int i = 0; i < 3; ++i) g.undo();
    // Pairs 3, 2 and 1 were undone in that order, yet the list runs 1, 2, 3: the pair undone last
    // is redone first.
    EXPECT_EQ(g.redoablePairs(), (std::vector<Step>{taken[1], taken[2], taken[3]}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.menuEnabled(MenuItem::redo));
        EXPECT_EQ(g.redo(), Notice::none);
        // Each redo must take the very pair, tiles in the same order, that was first taken at that
        // place.
        EXPECT_EQ(g.lastRemoved(), taken[1 + i]);
    }
    EXPECT_FALSE(g.menuEnabled(MenuItem::redo));
    EXPECT_EQ(g.board().present, afterFour.present);
    // Nothing left to take again: redo changes nothing.
    g.redo();
    // Four pairs are gone, 8 tiles, and the extra redo has not taken a fifth.
    EXPECT_EQ(presentCount(g), kTiles - 8);
}

// Redo is enabled exactly while there is an undone pair in normal play; its
// other entries follow the removal it makes.
TEST(Redo, EnabledStateAgainstUndo) {
    struct Case {
        const char* what;
        std::function<void(Game&)> operation;
        bool undo, redo, backToStart;
    };
    const auto undoOnce = [](Game& g) { g.undo(); };
    // Apart from the fresh deal, each operation starts with two pairs taken. One undo therefore
    // leaves a pair on either side, with undo and redo both open, and two undos reach the full
    // board, where only redo is left.
    const Case cases[] = {
        {"fresh deal", [](Game&) {}, false, false, false},
        {"removal", [](Game& g) { takeGuidedPair(g); }, true, false, true},
        {"undo leaving pairs taken", undoOnce, true, true, true},
        {"undo to the full board", [](Game& g) { g.undo(), g.undo(); }, false, true, false},
        {"redo after undo", [](Game& g) { g.undo(), g.redo(); }, true, false, true},
        {"another removal after undo", [](Game& g) { g.undo(), takeGuidedPair(g); }, true, false,
         true},
        {"back to start after undo", [](Game& g) { g.undo(), g.backToStart(); }, false, false,
         false},
        {"new deal after undo", [](Game& g) { g.undo(), g.chooseGame("8"); }, false, false, false},
        {"demonstration after undo", [](Game& g) { g.undo(), g.startDemonstration(); }, false,
         false, true},
        {"hints after undo", [](Game& g) { g.undo(), g.toggleHints(); }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = dealt(kGame);
        // The case's name decides its set-up: only this exact text skips the two removals.
        if (std::string_view(c.what) != "fresh deal") {
            takeGuidedPair(g);
            takeGuidedPair(g);
        }
        c.operation(g);
        EXPECT_EQ(g.menuEnabled(MenuItem::undo), c.undo);
        EXPECT_EQ(g.menuEnabled(MenuItem::redo), c.redo);
        EXPECT_EQ(g.menuEnabled(MenuItem::backToStart), c.backToStart);
    }
}

TEST(Redo, WithHintsOnRecomputesTheMarksAndDropsTheSelection) {
    Game g = dealt(kGame);
    g.toggleHints();
    takeGuidedPair(g);
    // The game is captured by reference, so each call reads the marks as they are at that moment,
    // first after the removal and later after the redo.
    const auto marksAfter = [&] {
        std::array<bool, kTiles> m{};
        for (int p = 0; p < kTiles; ++p) m[p] = g.marked(p);
        return m;
    };
    const auto expected = marksAfter();
    g.undo();
    const auto [a, b] = guidedPair(g);
    (void)b;
    // This makes a selection for redo to drop; without it the check below would prove nothing.
    g.pick(a);
    g.redo();
    EXPECT_FALSE(g.selected());
    EXPECT_EQ(marksAfter(), expected);
    for (int p = 0; p < kTiles; ++p) {
        // Only tiles still on the board are held to a face; with no selection left it must be
        // hinted or plain, as the mark says.
        if (!g.views()[p].visible) continue;
        EXPECT_EQ(g.views()[p].face, g.marked(p) ? Face::hinted : Face::plain) << p;
    }
}

// The demonstration's removals are never taken back, so nothing is redone.
TEST(Redo, NeverInTheDemonstration) {
    Game g = dealt(kGame);
    g.startDemonstration();
    // The recorded order is played from its last step down, so these are the demonstration's first
    // two pairs. Redo must leave exactly their four tiles gone.
    pressStep(g, kPairs - 1);
    pressStep(g, kPairs - 2);
    EXPECT_FALSE(g.menuEnabled(MenuItem::redo));
    g.redo();
    EXPECT_EQ(presentCount(g), kTiles - 4);
}

} // namespace
} // namespace kolvash
