// A game kept and brought back: the same board, menu, marks and
// demonstration after every kind of change, and every saved game that breaks
// a rule refused.
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolvash {
namespace {

using testing::dealt;
using testing::freeOfTwoKinds;
using testing::guidedPair;
using testing::pressStep;

constexpr int kGame = 321;

void takeGuided(Game& g) {
    testing::takeGuidedPair(g);
}

// Everything the window shows of a game and what the next moves would do.
void expectSameGame(const Game& a, const Game& b) {
    EXPECT_EQ(a.gameNumber(), b.gameNumber());
    EXPECT_EQ(a.board().present, b.board().present);
    for (int p = 0; p < kTiles; ++p) {
        EXPECT_EQ(a.views()[p].visible, b.views()[p].visible) << p;
        EXPECT_EQ(a.views()[p].enabled, b.views()[p].enabled) << p;
        // The face of a tile that is gone does not count, so it may differ between the two games.
        if (a.views()[p].visible) {
            EXPECT_EQ(a.views()[p].face, b.views()[p].face) << p;
        }
        EXPECT_EQ(a.marked(p), b.marked(p)) << p;
    }
    for (int item = 0; item < kMenuItems; ++item)
        EXPECT_EQ(a.menuEnabled(MenuItem(item)), b.menuEnabled(MenuItem(item))) << item;
    EXPECT_EQ(a.hintsShown(), b.hintsShown());
    EXPECT_EQ(a.demonstrating(), b.demonstrating());
    // The demonstration's next pair is asked for only while it runs and tiles remain.
    if (a.demonstrating() && a.remaining() > 0) {
        EXPECT_EQ(a.demonstrationPair(), b.demonstrationPair());
    }
    EXPECT_EQ(a.redoablePairs(), b.redoablePairs());
    EXPECT_EQ(a.usage(), b.usage());
    // Saving the resumed game must give the same record again, so that keeping and resuming can be
    // repeated without drift.
    EXPECT_EQ(a.saved(), b.saved());
}

Game resumed(const Game& from) {
    Game g;
    // resume() returns what is wrong with the saved game, or nothing when it took it.
    const auto problem = g.resume(from.saved());
    EXPECT_FALSE(problem) << *problem;
    return g;
}

// Each case plays a fresh deal into some state, resumes a second game from what the first saves,
// and compares the two, once as they stand and once after the same further moves.
TEST(Resume, EveryKindOfChangeComesBackExactly) {
    struct Case {
        const char* what;
        std::function<void(Game&)> play;
    };
    const auto takeThree = [](Game& g) {
        for (int i = 0; i < 3; ++i) takeGuided(g);
    };
    const Case cases[] = {
        {"a fresh deal", [](Game&) {}},
        {"removals", takeThree},
        {"undo", [&](Game& g) { takeThree(g), g.undo(), g.undo(); }},
        {"redo", [&](Game& g) { takeThree(g), g.undo(), g.undo(), g.redo(); }},
        {"undo to the full board", [](Game& g) { takeGuided(g), g.undo(); }},
        {"back to start", [&](Game& g) { takeThree(g), g.undo(), g.backToStart(); }},
        {"hints on", [&](Game& g) { takeThree(g), g.toggleHints(); }},
        {"hints on, then undo", [&](Game& g) { g.toggleHints(), takeThree(g), g.undo(); }},
        {"hints on and off", [&](Game& g) { g.toggleHints(), takeThree(g), g.toggleHints(); }},
        {"demonstration started", [](Game& g) { g.startDemonstration(); }},
        {"demonstration, three pairs",
         [](Game& g) {
             // Hints are switched on first, so that the demonstration starts from a game that had
             // them.
             g.toggleHints();
             g.startDemonstration();
             // Each press on the background takes one pair of the demonstration.
             for (int i = 0; i < 3; ++i) g.pressBackground();
         }},
        {"demonstration to the empty board",
         [](Game& g) {
             g.startDemonstration();
             for (int i = 0; i < kPairs; ++i) g.pressBackground();
         }},
        {"demonstration ended by back to start",
         [](Game& g) { g.startDemonstration(), g.pressBackground(), g.backToStart(); }},
        {"a chosen deal", [](Game& g) { g.chooseGame("9999"); }},
        {"a selection is not kept", [](Game& g) { g.pick(guidedPair(g).first); }},
        {"one pair short of the win",
         [](Game& g) {
             // Stops before step 0, the last pair of the recorded order, so that two tiles remain
             // and the game is not yet won.
             for (int step = kPairs - 1; step >= 1; --step) pressStep(g, step);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = dealt(kGame);
        c.play(g);
        // The second game is made while a selection may still be there. Only then is the first
        // game's pick taken back, by picking the same tile again, so that the two can be compared.
        Game back = resumed(g);
        if (g.selected()) {
            // The pick is the one thing not kept.
            g.pick(*g.selected());
        }
        expectSameGame(g, back);
        // And they play on alike.
        for (Game* game : {&g, &back}) {
            // These moves suit whatever state the case left: redo takes a pair if one was undone,
            // the background press carries a demonstration on, and a guided pair is taken only in
            // normal play with tiles left.
            game->redo();
            game->pressBackground();
            if (game->remaining() > 0 && !game->demonstrating()) takeGuided(*game);
        }
        // The second comparison finds state that was lost in the saving and shows only once play
        // goes on.
        expectSameGame(g, back);
    }
}

// Each case takes the valid record of a fresh deal and spoils it in one respect; resume() must
// name a problem and leave a new full deal behind.
TEST(Resume, RefusesWhatBreaksTheRules) {
    const Game fresh = dealt(kGame);
    // The recorded order is taken from its highest step down, so this is its first pair and the
    // next line's pair comes after it.
    const Step last = fresh.deal().steps[kPairs - 1];
    const Step second = fresh.deal().steps[kPairs - 2];
    const auto [a, b] = freeOfTwoKinds(fresh);
    // Position 1 lies in the middle of the bottom layer's first row, held
    // from both sides on a full board.
    ASSERT_FALSE(isFree(fresh.board(), 1));
    // A free tile of the same kind as position 1, so that the pair made of the two breaks the
    // rules only by the held tile.
    int16_t heldPartner = 0;
    for (int p = 0; p < kTiles; ++p)
        if (p != 1 && fresh.deal().kinds[p] == fresh.deal().kinds[1] && isFree(fresh.board(), p))
            heldPartner = static_cast<int16_t>(p);
    struct Case {
        const char* what;
        std::function<void(SavedGame&)> spoil;
    };
    const Case cases[] = {
        {"deal 0", [](SavedGame& s) { s.gameNumber = 0; }},
        {"deal 10001", [](SavedGame& s) { s.gameNumber = 10001; }},
        {"a held tile",
         [&](SavedGame& s) {
             s.taken = {{1, heldPartner}};
         }},
        {"two kinds",
         [&](SavedGame& s) {
             // Both tiles are free, so the pair is wrong only in its kinds.
             s.taken = {{static_cast<int16_t>(a), static_cast<int16_t>(b)}};
         }},
        {"the same tile twice",
         [&](SavedGame& s) {
             s.taken = {{last.first, last.first}};
         }},
        {"a position off the board",
         [&](SavedGame& s) {
             // Positions run from 0 to 135, so 136 is the first one past the end.
             s.taken = {{last.first, 136}};
         }},
        {"a negative position",
         [&](SavedGame& s) {
             s.taken = {{-1, last.first}};
         }},
        {"a pair taken twice",
         [&](SavedGame& s) {
             // The pair is right the first time; the second time its tiles are no longer on the
             // board.
             s.taken = {last, last};
         }},
        {"redo of a pair on no free tiles",
         [&](SavedGame& s) {
             // Position 1 is held on the full board, as asserted above, so this pair could not
             // have been taken and undone.
             s.redoable = {{1, 2}};
         }},
        {"redo of a pair already taken",
         [&](SavedGame& s) { s.taken = {last}, s.redoable = {last}; }},
        {"redo in the demonstration",
         [&](SavedGame& s) { s.demonstrating = true, s.redoable = {last}; }},
        {"the demonstration out of its order",
         [&](SavedGame& s) { s.demonstrating = true, s.taken = {second}; }},
        {"more pairs than the deal has", [&](SavedGame& s) { s.taken.assign(kPairs + 1, last); }},
        {"a won game",
         [&](SavedGame& s) {
             // All 68 pairs in their recorded order are lawful moves, but a game with no tile left
             // is not resumed.
             s.taken.clear();
             for (int step = kPairs - 1; step >= 0; --step)
                 s.taken.push_back(fresh.deal().steps[step]);
         }},
        {"negative undos", [](SavedGame& s) { s.usage.undos = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGame saved = fresh.saved();
        c.spoil(saved);
        Game g;
        EXPECT_TRUE(g.resume(saved));
        // In its place a fresh random deal, as at any start.
        EXPECT_GE(g.gameNumber(), 1);
        EXPECT_LE(g.gameNumber(), 10000);
        EXPECT_EQ(g.remaining(), kTiles);
        EXPECT_FALSE(g.demonstrating());
        EXPECT_FALSE(g.hintsShown());
        // The menu must be that of an untouched deal, with nothing left over from the refused
        // record, such as pairs to undo or a running demonstration.
        EXPECT_TRUE(g.menuEnabled(MenuItem::hints));
        EXPECT_FALSE(g.menuEnabled(MenuItem::undo));
        EXPECT_FALSE(g.menuEnabled(MenuItem::redo));
        EXPECT_FALSE(g.menuEnabled(MenuItem::backToStart));
        EXPECT_TRUE(g.menuEnabled(MenuItem::gameMenu));
        EXPECT_FALSE(g.replaying());
    }
}

} // namespace
} // namespace kolvash
