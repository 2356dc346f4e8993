// How many keys a player with a screen reader needs per pair, when always
// taking the first free pair the keys can find: from the cursor, the first
// free tile in reading order whose partner is free too. Partners are those of
// the deal's recorded clearing, which taken in any order never end in a
// stalemate (taking tiles away only frees others), so every deal is played to
// the end. Each tile is reached by the fewest keys (arrows, Page
// Up/Down, Home/End; with the jump keys also F, Shift+F and, once a tile is
// selected, P) and pressed with Space; when a pair is taken the cursor goes
// where the board puts it. Both counts play the same pairs on the same fixed
// deals. Run: build/bench/keys_bench
#include "cursor.h"
#include "deal.h"

#include <array>
#include <deque>

#include <benchmark/benchmark.h>

namespace kolvash {
namespace {

constexpr int kFirstGame = 1;
constexpr int kDeals = 24;
constexpr std::array kMoves{Move::left,    Move::right,     Move::up,    Move::down,
                            Move::layerUp, Move::layerDown, Move::first, Move::last};

struct KeyTally {
    long keys = 0;
    long pairs = 0;
    int dealsCleared = 0;
};

// Where each key takes a cursor standing on `from` (kNoTile before the first
// key): the navigation keys, and with `jumps` the jump keys.
template <typename Visit>
void forEachKey(const Board& board, int from, int selected, bool jumps, Visit visit) {
    for (Move move : kMoves) visit(moveCursor(board.present, from, move));
    if (!jumps) return;
    visit(nextFreeTile(board, from, Order::next));
    visit(nextFreeTile(board, from, Order::previous));
    if (selected != kNoTile) visit(nextPartner(board, from, selected));
}

// The fewest keys from `from` to `to`, by a breadth-first search; -1 when no
// keys reach it.
int fewestKeys(const Board& board, int from, int to, int selected, bool jumps) {
    std::array<int, kTiles + 1> keys;
    keys.fill(-1);
    keys[from] = 0;
    std::deque<int> todo{from};
    while (!todo.empty() && keys[to] < 0) {
        const int at = todo.front();
        todo.pop_front();
        forEachKey(board, at, selected, jumps, [&](int next) {
            if (next == kNoTile || keys[next] >= 0) return;
            keys[next] = keys[at] + 1;
            todo.push_back(next);
        });
    }
    return keys[to];
}

using Partners = std::array<int, kTiles>;

Partners partnersOf(const Deal& deal) {
    Partners partner{};
    for (const Step& step : deal.steps) {
        partner[step.first] = step.second;
        partner[step.second] = step.first;
    }
    return partner;
}

bool freeInPlay(const Board& board, int p) {
    return board.present[p] && isFree(board, p);
}

// The first free tile from the cursor on (its own tile first) whose partner
// is free; kNoTile when no pair can be taken.
int firstTileOfAPair(const Board& board, const Partners& partner, int cursor) {
    int p = cursor != kNoTile && freeInPlay(board, cursor)
                ? cursor
                : nextFreeTile(board, cursor, Order::next);
    for (int seen = 0; p != kNoTile && seen < kTiles; ++seen) {
        if (freeInPlay(board, partner[p])) return p;
        p = nextFreeTile(board, p, Order::next);
    }
    return kNoTile;
}

// Plays one deal; false when a stalemate ends it before the board is clear.
bool playDeal(int game, bool jumps, KeyTally& tally) {
    const Deal deal = dealGame(game);
    const Partners partner = partnersOf(deal);
    Board board;
    board.kind = deal.kinds;
    board.present.fill(true);
    int cursor = kNoTile;
    for (int pair = 0; pair < kPairs; ++pair) {
        const int a = firstTileOfAPair(board, partner, cursor);
        if (a == kNoTile) return false;
        const int b = partner[a];
        tally.keys += fewestKeys(board, cursor, a, kNoTile, jumps) + 1;
        tally.keys += fewestKeys(board, a, b, a, jumps) + 1;
        ++tally.pairs;
        board.present[a] = board.present[b] = false;
        cursor = nearestTile(board.present, b);
    }
    return true;
}

void BM_KeysPerPair(benchmark::State& state, bool jumps) {
    KeyTally tally;
    for (auto _ : state) {
        tally = {};
        for (int game = kFirstGame; game < kFirstGame + kDeals; ++game)
            tally.dealsCleared += playDeal(game, jumps, tally) ? 1 : 0;
    }
    state.counters["keys_per_pair"] =
        static_cast<double>(tally.keys) / static_cast<double>(tally.pairs);
    state.counters["pairs"] = static_cast<double>(tally.pairs);
    state.counters["deals"] = kDeals;
    state.counters["deals_cleared"] = tally.dealsCleared;
}
BENCHMARK_CAPTURE(BM_KeysPerPair, arrows_home_end_space, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeysPerPair, with_jump_keys, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolvash

BENCHMARK_MAIN();
