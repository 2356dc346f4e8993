// A random player: long sequences of everything a player can do through the
// window, with the game's invariants checked after every step.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolvash {
namespace {

class Player {
public:
    Player(Game& g, int seed) : g_(g) {
        random_.resetSequence();
        random_.seedFromNumber(static_cast<int16_t>(seed));
    }

    // One thing a player can do. Returns false when the player quit.
    bool act() {
        if (g_.timerRunning()) return answer(g_.timer1Timer());
        // Now and then the player sets out to clear the board, and mostly
        // takes the pairs the recorded order would take.
        if (focused_ && pick(10) != 0) return takeGuidedPair();
        switch (pick(14)) {
        case 0:
            return answer(g_.image1MouseDown(visibleTile()));
        case 1:
            return answer(g_.image1DblClick(visibleTile()));
        case 2:
            g_.image1MouseUp();
            return true;
        case 3:
            return answer(g_.formMouseDown());
        case 4:
            return answer(g_.formDblClick());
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
            return answer(g_.image1MouseDown(freeTile()));
        }
    }

private:
    int pick(int n) { return truncate(random_.nextUniform(), n); }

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
        if (a < 0 || !g_.awaitFirst()) return answer(g_.image1MouseDown(freeTile()));
        if (!answer(g_.image1MouseDown(a))) return false;
        return answer(g_.image1MouseDown(b));
    }

    bool takeGuidedPair() {
        const auto [a, b] = testing::guidedPair(g_);
        if (a < 0 || !g_.awaitFirst()) return answer(g_.image1MouseDown(freeTile()));
        if (!answer(g_.image1MouseDown(a))) return false;
        return answer(g_.image1MouseDown(b));
    }

    bool command() {
        static const char* const entries[] = {"", "abc", "1", "10000", "0", "42abc", "  9", "-3"};
        switch (pick(9)) {
        case 0:
            g_.mnuNewClick();
            break;
        case 1:
            g_.gselClick(std::nullopt);
            break;
        case 2:
            g_.gselClick(entries[pick(8)]);
            break;
        case 3:
            g_.mnuRetClick();
            break;
        case 4:
        case 5:
            g_.mnuRet1Click();
            break;
        case 6:
            g_.mnuHintClick();
            break;
        default:
            g_.mnuKaiClick();
            break;
        }
        return true;
    }

    // The window's side of a request: the notice closes, the congratulations
    // are answered "はい" or, now and then, "いいえ".
    bool answer(Request r) {
        while (r == Request::stalemate) {
            ++stalemates;
            r = g_.stalemateClosed();
        }
        if (r == Request::congratulations) {
            ++wins;
            if (pick(4) == 0) return false;
            g_.congratulationsClosed();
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
    std::vector<int> removed;
    for (int i = g.remaining() + 1; i <= kTiles; ++i) removed.push_back(g.historyAt(i));
    std::sort(removed.begin(), removed.end());
    if (std::adjacent_find(removed.begin(), removed.end()) != removed.end())
        return "history repeats";
    for (int p : removed)
        if (b.present[p] != 0) return "history holds a present tile";
    for (int i = kTiles; i > g.remaining(); i -= 2)
        if (b.tileKind[g.historyAt(i)] != b.tileKind[g.historyAt(i - 1)])
            return "recorded pair differs";
    for (int p = 0; p < kTiles; ++p)
        if (g.views()[p].visible != (b.present[p] == 1)) return "visibility differs from present";
    if (!g.awaitFirst()) {
        const int s = g.selPos();
        if (b.present[s] != 1 || !tileIsFree(b, s)) return "selection not present and free";
        if (b.tileKind[s] != g.selKind() || g.views()[s].set != PictureSet::yai)
            return "selection look";
    }
    return "";
}

std::string checkHints(const Game& g) {
    for (int p = 0; p < kTiles; ++p) {
        if (!g.hintOn() && g.marked(p)) return "marks while hints are off";
        if (g.hintOn() && g.awaitFirst() && (g.views()[p].set == PictureSet::gai) != g.marked(p))
            return "view differs from its mark";
    }
    if (!g.hintOn() || g.solutionMode() || !g.awaitFirst()) return "";
    FreeCount counts{};
    countFree(g.board(), counts);
    for (int p = 0; p < kTiles; ++p) {
        const bool takeable = testing::isFreeNow(g, p) && counts[g.board().tileKind[p]] > 1;
        if (g.marked(p) != takeable) return "mark differs from takeable";
    }
    return "";
}

std::string checkMenus(const Game& g) {
    if (g.timerRunning()) {
        if (g.menuEnabled(mnuGame)) return "Game menu enabled in the replay";
        for (const TileView& v : g.views())
            if (v.enabled) return "tile enabled in the replay";
        return "";
    }
    const bool full = g.remaining() == kTiles, demo = g.solutionMode();
    if (g.menuEnabled(mnuRet1) != (!demo && !full)) return "undo state";
    if (g.menuEnabled(mnuRet) != (demo || !full)) return "back-to-start state";
    if (g.menuEnabled(mnuHint) != !demo) return "hint state";
    if (g.hintCaption() != (g.hintOn() ? kHideHints : kShowHints)) return "hint caption";
    for (MenuItem item : {mnuGame, mnuNew, gsel, mnuKai, mnuEnd, mnuVer})
        if (!g.menuEnabled(item)) return "always-on entry disabled";
    if (g.background() != (demo ? kDemoGrey : kPlayGreen)) return "background";
    if (g.caption() != captionFor(g.gameNo())) return "caption";
    return "";
}

TEST(Model, RandomPlayKeepsEveryInvariant) {
    int wins = 0, stalemates = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
        Game g = testing::dealt(seed);
        Player player(g, seed);
        for (int step = 0; step < 400; ++step) {
            if (!player.act()) break;
            std::string broken = g.timerRunning() ? "" : checkPlay(g);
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
