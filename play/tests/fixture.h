// Shared helpers for the play tests: dealing a known game and finding tiles
// on its board by what they are.
#pragma once

#include "game.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kolvash::testing {

inline Game dealt(int gameNo) {
    Game g;
    g.formLoad();
    const std::string text = std::to_string(gameNo);
    g.gselClick(text);
    return g;
}

inline bool isFreeNow(const Game& g, int p) {
    return g.board().present[p] == 1 && tileIsFree(g.board(), p);
}

inline std::vector<int> freeTiles(const Game& g) {
    std::vector<int> out;
    for (int p = 0; p < kTiles; ++p)
        if (isFreeNow(g, p)) out.push_back(p);
    return out;
}

// The first two free tiles of one kind, in position order; {-1, -1} if none.
inline std::pair<int, int> freePair(const Game& g) {
    const auto free = freeTiles(g);
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j)
            if (g.board().tileKind[free[i]] == g.board().tileKind[free[j]])
                return {free[i], free[j]};
    return {-1, -1};
}

// A free tile and a free tile of another kind.
inline std::pair<int, int> freeOfTwoKinds(const Game& g) {
    const auto free = freeTiles(g);
    for (int q : free)
        if (g.board().tileKind[q] != g.board().tileKind[free[0]]) return {free[0], q};
    return {-1, -1};
}

// The free pair that the recorded clearing order would take soonest: tiles
// placed late come off early. Tiles `keepA` and `keepB` are left alone.
inline std::pair<int, int> guidedPair(const Game& g, int keepA = -1, int keepB = -1) {
    std::array<int, kTiles> stepOf{};
    for (int i = 0; i < kPairs; ++i)
        stepOf[g.construction().solution[1][i]] = stepOf[g.construction().solution[2][i]] = i;
    std::pair<int, int> best{-1, -1};
    int bestScore = -1;
    const auto free = freeTiles(g);
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j) {
            const int a = free[i], b = free[j];
            if (a == keepA || a == keepB || b == keepA || b == keepB) continue;
            if (g.board().tileKind[a] != g.board().tileKind[b]) continue;
            const int score = stepOf[a] + stepOf[b];
            if (score > bestScore) bestScore = score, best = {a, b};
        }
    return best;
}

// Removes the pair of construction step `step` by two presses.
inline Request pressStep(Game& g, int step) {
    g.image1MouseDown(g.construction().solution[1][step]);
    return g.image1MouseDown(g.construction().solution[2][step]);
}

inline int presentCount(const Game& g) {
    int n = 0;
    for (int p = 0; p < kTiles; ++p) n += g.board().present[p];
    return n;
}

} // namespace kolvash::testing
