// Shared helpers for the play tests: dealing a known game and finding tiles
// on its board by what they are.
#pragma once

#include "game.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kolvash::testing {

inline Game dealt(int gameNumber) {
    Game g;
    g.start();
    g.chooseGame(std::to_string(gameNumber));
    return g;
}

inline bool isFreeNow(const Game& g, int p) {
    return g.board().present[p] && isFree(g.board(), p);
}

inline std::vector<int> freeTiles(const Game& g) {
    std::vector<int> out;
    for (int p = 0; p < kTiles; ++p)
        if (isFreeNow(g, p)) out.push_back(p);
    return out;
}

inline bool sameKind(const Game& g, int a, int b) {
    return g.board().kind[a] == g.board().kind[b];
}

// The first two free tiles of one kind, in position order; {-1, -1} if none.
inline std::pair<int, int> freePair(const Game& g) {
    const auto free = freeTiles(g);
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j)
            if (sameKind(g, free[i], free[j])) return {free[i], free[j]};
    return {-1, -1};
}

// A free tile and a free tile of another kind.
inline std::pair<int, int> freeOfTwoKinds(const Game& g) {
    const auto free = freeTiles(g);
    for (int q : free)
        if (!sameKind(g, q, free[0])) return {free[0], q};
    return {-1, -1};
}

// The free pair that the recorded clearing order would take soonest: tiles
// placed late come off early.
inline std::pair<int, int> guidedPair(const Game& g) {
    std::array<int, kTiles> stepOf{};
    for (int i = 0; i < kPairs; ++i)
        stepOf[g.deal().steps[i].first] = stepOf[g.deal().steps[i].second] = i;
    std::pair<int, int> best{-1, -1};
    int bestScore = -1;
    const auto free = freeTiles(g);
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j) {
            const int a = free[i], b = free[j];
            if (!sameKind(g, a, b)) continue;
            const int score = stepOf[a] + stepOf[b];
            if (score > bestScore) bestScore = score, best = {a, b};
        }
    return best;
}

// Takes the guided pair by two picks, and tells which it was.
inline Step takeGuidedPair(Game& g) {
    const auto [a, b] = guidedPair(g);
    g.pick(a);
    g.pick(b);
    return {static_cast<int16_t>(a), static_cast<int16_t>(b)};
}

// Removes the pair of build step `step` by two presses.
inline Notice pressStep(Game& g, int step) {
    g.pressTile(g.deal().steps[step].first);
    return g.pressTile(g.deal().steps[step].second);
}

inline int presentCount(const Game& g) {
    int n = 0;
    for (int p = 0; p < kTiles; ++p) n += g.board().present[p];
    return n;
}

} // namespace kolvash::testing
