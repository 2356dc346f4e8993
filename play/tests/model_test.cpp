// A random player: long sequences of everything a player can do through the
// window, with the game's invariants checked after every step.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolvash {
namespace {

// Plays one game by chance: each act() does one thing, and the notices that come back go through
// answer(), which closes them as the window would and tallies wins and stalemates.
class Player {
public:
    // The test passes the deal's number as the seed, so the deal named in a failure also tells how
    // this player was seeded.
    Player(Game& g, int seed) : g_(g) {
        random_.resetSequence();
        random_.seedFromNumber(seed);
    }

    // One thing a player can do. Returns false when the player quit.
    bool act() {
        // In the replay a tick is the only move, so replay ticks use up steps of the walk as well.
        if (g_.replaying()) return answer(g_.replayTick());
        // Now and then the player sets out to clear the board, and mostly
        // takes the pairs the recorded order would take.
        if (focused_ && pick(10) != 0) return takeGuidedPair();
        // While focused only one step in ten gets here, so case 9 ends the focus about once in 140
        // steps; unfocused, it starts it once in 14. Values 10 to 13 go to the default, a press on
        // a free tile.
        switch (pick(14)) {
        case 0:
            return answer(g_.pressTile(visibleTile()));
        case 1:
            return answer(g_.doubleClickTile(visibleTile()));
        case 2:
            g_.release();
            return true;
        case 3:
            return answer(g_.pressBackground());
        case 4:
            return answer(g_.doubleClickBackground());
        case 5:
            return takeFreePair();
        case 6:
            return takeFreePair();
        case 7:
            return command();
        case 8:
            return takeGuidedPair();
        case 9:
            focused_ = !focused_;
            return true;
        default:
            return answer(g_.pressTile(freeTile()));
        }
    }

private:
    // Gives 0 to n - 1. A list must not be empty when its size is passed, which the callers check
    // first.
    int pick(int n) { return indexBelow(random_.nextUniform(), n); }

    // Blocked tiles are in the list too, so that picks the rules ignore are also tried. With
    // nothing visible it falls back to position 0, a press where no tile is left.
    int visibleTile() {
        std::vector<int> tiles;
        for (int p = 0; p < kTiles; ++p)
            if (g_.views()[p].visible && g_.views()[p].enabled) tiles.push_back(p);
        return tiles.empty() ? 0 : tiles[pick(static_cast<int>(tiles.size()))];
    }

    int freeTile() {
        const auto free = testing::freeTiles(g_);
        return free.empty() ? visibleTile() : free[pick(static_cast<int>(free.size()))];
    }

    bool takeFreePair() {
        const auto [a, b] = testing::freePair(g_);
        // A negative first position means there is no pair. With a tile already selected the two
        // presses would not start clean, as the first would be judged against that selection, so a
        // single free tile is pressed instead.
        if (a < 0 || g_.selected()) return answer(g_.pressTile(freeTile()));
        if (!answer(g_.pressTile(a))) return false;
        return answer(g_.pressTile(b));
    }

    bool takeGuidedPair() {
        const auto [a, b] = testing::guidedPair(g_);
        // The same guard as in takeFreePair(); only the source of the pair differs.
        if (a < 0 || g_.selected()) return answer(g_.pressTile(freeTile()));
        if (!answer(g_.pressTile(a))) return false;
        return answer(g_.pressTile(b));
    }

    bool command() {
        // Eight entries, the count pick(8) draws from: both ends of the range 1 to 10000, numbers
        // below it, blanks before and letters after a number, and texts without one.
        static const char* const entries[] = {"", "abc", "1", "10000", "0", "42abc", "  9", "-3"};
        // Undo has two of the nine values, 4 and 5, and so has the demonstration, with 7 and 8 in
        // the default.
        switch (pick(9)) {
        case 0:
            g_.newRandomGame();
            break;
        case 1:
            g_.chooseGame(std::nullopt);
            break;
        case 2:
            g_.chooseGame(entries[pick(8)]);
            break;
        case 3:
            g_.backToStart();
            break;
        case 4:
        case 5:
            g_.undo();
            break;
        case 6:
            g_.toggleHints();
            break;
        default:
            g_.startDemonstration();
            break;
        }
        return true;
    }

    // The window's side of a request: the notice closes, the congratulations
    // are answered "はい" or, now and then, "いいえ".
    bool answer(Notice r) {
        // Closing a stalemate returns a notice of its own, so this loops until something else
        // comes and counts each stalemate.
        while (r == Notice::stalemate) {
            ++stalemates;
            r = g_.stalemateClosed();
        }
        if (r == Notice::congratulations) {
            ++wins;
            // One win in four is declined, which ends this player's walk; the win has been counted
            // by then. Otherwise play goes on in the same game.
            if (pick(4) == 0) return false;
            g_.congratulationsAccepted();
        }
        return true;
    }

    Game& g_;
    Random random_;
    bool focused_ = false;

public:
    int wins = 0;
    int stalemates = 0;
};

// Returns the first broken invariant, or an empty string.
std::string checkPlay(const Game& g) {
    const Board& b = g.board();
    if (testing::presentCount(g) != g.remaining()) return "remaining differs from present tiles";
    // On a full board there need be no last pair, so the pair is checked only once tiles are gone.
    if (g.remaining() < kTiles) {
        if (!g.lastRemoved()) return "tiles removed but no last pair";
        const auto [first, second] = *g.lastRemoved();
        if (b.present[first] || b.present[second]) return "last removed pair is present";
        if (b.kind[first] != b.kind[second]) return "last removed pair differs in kind";
    }
    for (int p = 0; p < kTiles; ++p)
        if (g.views()[p].visible != b.present[p]) return "visibility differs from present";
    if (const std::optional<int> s = g.selected()) {
        if (!testing::isFreeNow(g, *s)) return "selection not present and free";
        if (g.views()[*s].face != Face::highlighted) return "selection not highlighted";
    }
    return "";
}

std::string checkHints(const Game& g) {
    for (int p = 0; p < kTiles; ++p) {
        if (!g.hintsShown() && g.marked(p)) return "marks while hints are off";
        // A selection shows a highlighted face in place of the hinted one, so faces are held
        // against marks only while nothing is selected.
        if (g.hintsShown() && !g.selected() && (g.views()[p].face == Face::hinted) != g.marked(p))
            return "view differs from its mark";
    }
    if (!g.hintsShown() || g.demonstrating() || g.selected()) return "";
    const FreeTiles free(g.board());
    for (int p = 0; p < kTiles; ++p) {
        // The marks are worked out anew from the board: with three free tiles of a kind all three
        // must be marked, with one free tile it must not be.
        const bool takeable = testing::isFreeNow(g, p) && free.ofKind(g.board().kind[p]) > 1;
        if (g.marked(p) != takeable) return "mark differs from takeable";
    }
    return "";
}

std::string checkMenus(const Game& g) {
    if (g.replaying()) {
        if (g.menuEnabled(MenuItem::gameMenu)) return "Game menu enabled in the replay";
        for (const TileView& v : g.views())
            if (v.enabled) return "tile enabled in the replay";
        return "";
    }
    // Undo needs normal play and a board that is not full, while back to start is also open in the
    // demonstration before its first pair is gone.
    const bool full = g.remaining() == kTiles, demo = g.demonstrating();
    if (g.menuEnabled(MenuItem::undo) != (!demo && !full)) return "undo state";
    if (g.menuEnabled(MenuItem::backToStart) != (demo || !full)) return "back-to-start state";
    if (g.menuEnabled(MenuItem::hints) != !demo) return "hint state";
    for (MenuItem item : {MenuItem::gameMenu, MenuItem::newGame, MenuItem::chooseGame,
                          MenuItem::demonstration, MenuItem::quit, MenuItem::about})
        if (!g.menuEnabled(item)) return "always-on entry disabled";
    return "";
}

TEST(Model, RandomPlayKeepsEveryInvariant) {
    int wins = 0, stalemates = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
        Game g = testing::dealt(seed);
        // The solver behind the loss warning costs far more than the rules
        // checked here; one deal in ten plays with it.
        if (seed % 10 != 0) g.setLossWarning(false);
        Player player(g, seed);
        for (int step = 0; step < 400; ++step) {
            if (!player.act()) break;
            // Only the play check is left out during the replay; hints and menus are checked there
            // too.
            std::string broken = g.replaying() ? "" : checkPlay(g);
            if (broken.empty()) broken = checkHints(g);
            if (broken.empty()) broken = checkMenus(g);
            ASSERT_EQ(broken, "") << "deal " << seed << ", step " << step;
        }
        wins += player.wins;
        stalemates += player.stalemates;
    }
    // The walk must reach the rare states too, or it proves little.
    EXPECT_GT(wins, 0);
    EXPECT_GT(stalemates, 0);
}

} // namespace
} // namespace kolvash
