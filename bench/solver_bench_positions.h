// The positions the solver's benchmark decides, and a digest of what a solver
// says of them: shared with the solver's tests, which pin the digest on the
// first few thousand so that a faster search is seen to say the same.
//
// The positions are those of seeded random play of free pairs from deals
// spread over 1..10000, every position on the way, the stalemate or the
// empty board included; whole games, so there may be a few more than asked.
#pragma once

#include "deal.h"
#include "solver.h"

#include <cstdint>
#include <random>
#include <vector>

namespace kolvash::bench {

struct PlayedPosition {
    int game = 0;
    int tilesLeft = 0;
    Board board;
};

inline std::vector<Step> freePairsOf(const Board& board) {
    std::vector<int> free;
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p] && isFree(board, p)) free.push_back(p);
    std::vector<Step> pairs;
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j)
            if (board.kind[free[i]] == board.kind[free[j]])
                pairs.push_back({static_cast<int16_t>(free[i]), static_cast<int16_t>(free[j])});
    return pairs;
}

inline void playOneDeal(int game, std::mt19937_64& random, std::vector<PlayedPosition>& out) {
    Board board;
    board.kind = dealGame(game).kinds;
    board.present.fill(true);
    for (int left = kTiles; left > 0; left -= 2) {
        out.push_back({game, left, board});
        const std::vector<Step> pairs = freePairsOf(board);
        if (pairs.empty()) return;
        const Step pair = pairs[random() % pairs.size()];
        board.present[pair.first] = board.present[pair.second] = false;
    }
}

inline std::vector<PlayedPosition> playedPositions(size_t wanted) {
    std::mt19937_64 random(20261218);
    std::vector<PlayedPosition> all;
    // Deals spread over the whole range by a step prime to 10000.
    for (int deals = 0; all.size() < wanted; ++deals) {
        const int game = 1 + static_cast<int>((static_cast<long>(deals) * 7919) % 10000);
        playOneDeal(game, random, all);
    }
    return all;
}

// FNV-1a over (index, verdict) of every position in order.
class VerdictDigest {
public:
    void add(uint32_t index, Verdict verdict) {
        for (int b = 0; b < 4; ++b) mix(static_cast<uint8_t>(index >> (8 * b)));
        mix(static_cast<uint8_t>(verdict));
    }
    uint64_t value() const { return hash_; }

private:
    void mix(uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001B3ULL; }
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

} // namespace kolvash::bench
