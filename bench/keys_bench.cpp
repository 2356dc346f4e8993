// How many keys a player with a screen reader needs per pair, when always
// taking the first free pair the keys can find: from the cursor, the first
// free tile in reading order whose partner is free too. Partners are those of
// the deal's recorded clearing, which taken in any order never end in a
// stalemate (taking tiles away only frees others), so every deal is played to
// the end. Each tile is reached by the fewest keys (arrows, Page
// Up/Down, Home/End; with the jump keys also F, Shift+F and, once a tile is
// selected, P; with the kind keys N and Shift+N as well) and pressed with Space; when a pair is
// taken the cursor goes where the board puts it. Both counts play the same pairs on the same fixed
// deals. A second player finds each pair from what the keys say alone, as a
// player with a screen reader does. Run: build/bench/keys_bench
#include "cursor.h"
#include "deal.h"
#include "guide.h"

#include <array>
#include <deque>

#include <benchmark/benchmark.h>

namespace kolvash {
namespace {

constexpr int kFirstGame = 1;
constexpr int kDeals = 24;
constexpr std::array kMoves{Move::left,    Move::right,     Move::up,    Move::down,
                            Move::layerUp, Move::layerDown, Move::first, Move::last};

// The keys a player uses besides Space.
enum class Keys : uint8_t { arrows, jumps, kinds };

struct KeyTally {
    long keys = 0;
    long pairs = 0;
    int dealsCleared = 0;
};

// Where each key takes a cursor standing on `from` (kNoTile before the first
// key): the navigation keys, then the jump keys and the kind keys.
template <typename Visit>
void forEachKey(const Board& board, int from, int selected, Keys keys, Visit visit) {
    for (Move move : kMoves) visit(moveCursor(board.present, from, move));
    if (keys == Keys::arrows) return;
    visit(nextFreeTile(board, from, Order::next));
    visit(nextFreeTile(board, from, Order::previous));
    if (selected != kNoTile) visit(nextPartner(board, from, selected));
    if (keys == Keys::jumps) return;
    visit(nextOfKind(board, from, Order::next));
    visit(nextOfKind(board, from, Order::previous));
}

// The fewest keys from `from` to `to`, by a breadth-first search; -1 when no
// keys reach it.
int fewestKeys(const Board& board, int from, int to, int selected, Keys keySet) {
    std::array<int, kTiles + 1> keys;
    keys.fill(-1);
    keys[from] = 0;
    std::deque<int> todo{from};
    while (!todo.empty() && keys[to] < 0) {
        const int at = todo.front();
        todo.pop_front();
        forEachKey(board, at, selected, keySet, [&](int next) {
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
bool playDeal(int game, Keys keys, KeyTally& tally) {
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
        tally.keys += fewestKeys(board, cursor, a, kNoTile, keys) + 1;
        tally.keys += fewestKeys(board, a, b, a, keys) + 1;
        ++tally.pairs;
        board.present[a] = board.present[b] = false;
        cursor = nearestTile(board.present, b);
    }
    return true;
}

void BM_KeysPerPair(benchmark::State& state, Keys keys) {
    KeyTally tally;
    for (auto _ : state) {
        tally = {};
        for (int game = kFirstGame; game < kFirstGame + kDeals; ++game)
            tally.dealsCleared += playDeal(game, keys, tally) ? 1 : 0;
    }
    state.counters["keys_per_pair"] =
        static_cast<double>(tally.keys) / static_cast<double>(tally.pairs);
    state.counters["pairs"] = static_cast<double>(tally.pairs);
    state.counters["deals"] = kDeals;
    state.counters["deals_cleared"] = tally.dealsCleared;
}
BENCHMARK_CAPTURE(BM_KeysPerPair, arrows_home_end_space, Keys::arrows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeysPerPair, with_jump_keys, Keys::jumps)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeysPerPair, with_jump_and_kind_keys, Keys::kinds)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A player who knows only what the keys say, finding each pair from the
// cursor on: F to the next free tile, then, before K, Space, P and (when P
// found no partner) Space again to let it go; with K, the kind key tells
// first whether another tile of its kind is free; hearing the partner, F's
// landing says so itself (相手あり or 相手なし). A pair found is taken with
// Space, P, Space. Such a player may run into a stalemate: the deal ends there.
enum class Finding : uint8_t { pickAndTry, askTheKind, hearThePartner };

// The keys a tile passed over costs after F, and those a pair found costs
// after its F.
int missKeys(Finding finding) {
    return finding == Finding::pickAndTry ? 3 : finding == Finding::askTheKind ? 1 : 0;
}
int pairKeys(Finding finding) {
    return finding == Finding::askTheKind ? 4 : 3;
}

int freePartnerOf(const Board& board, int p) {
    for (int q : othersOfKind(board, p))
        if (isFree(board, q)) return q;
    return kNoTile;
}

bool findDeal(int game, Finding finding, KeyTally& tally) {
    Board board;
    board.kind = dealGame(game).kinds;
    board.present.fill(true);
    int cursor = kNoTile;
    for (int pair = 0; pair < kPairs; ++pair) {
        // The stalemate notice tells the player at once.
        if (!FreeTiles(board).anyPair()) return false;
        for (;;) {
            cursor = nextFreeTile(board, cursor, Order::next);
            tally.keys += 1; // F
            if (freePartnerOf(board, cursor) != kNoTile) break;
            tally.keys += missKeys(finding); // K, or Space P Space, or none
        }
        tally.keys += pairKeys(finding); // (K) Space P Space
        const int partner = nextPartner(board, cursor, cursor);
        board.present[cursor] = board.present[partner] = false;
        cursor = nearestTile(board.present, partner);
        ++tally.pairs;
    }
    return true;
}

void BM_FindingPlayer(benchmark::State& state, Finding finding) {
    KeyTally tally;
    for (auto _ : state) {
        tally = {};
        for (int game = kFirstGame; game < kFirstGame + kDeals; ++game)
            tally.dealsCleared += findDeal(game, finding, tally) ? 1 : 0;
    }
    state.counters["keys_per_pair"] =
        static_cast<double>(tally.keys) / static_cast<double>(tally.pairs);
    state.counters["pairs"] = static_cast<double>(tally.pairs);
    state.counters["deals"] = kDeals;
    state.counters["deals_cleared"] = tally.dealsCleared;
}
// The clearing key: C to a tile of a pair that keeps the deal clearable,
// Space, C to its partner, Space. The time is the solver's, twice a pair.
void BM_ClearingKeyPlayer(benchmark::State& state) {
    KeyTally tally;
    for (auto _ : state) {
        tally = {};
        for (int game = kFirstGame; game < kFirstGame + kDeals; ++game) {
            Board board;
            board.kind = dealGame(game).kinds;
            board.present.fill(true);
            int pairs = 0;
            for (; pairs < kPairs; ++pairs) {
                const int first = clearingGuide(board, kNoTile).tile;
                const int second = first == kNoTile ? kNoTile : clearingGuide(board, first).tile;
                if (second == kNoTile) break;
                board.present[first] = board.present[second] = false;
                tally.keys += 4;
            }
            tally.pairs += pairs;
            tally.dealsCleared += pairs == kPairs ? 1 : 0;
        }
    }
    state.counters["keys_per_pair"] =
        static_cast<double>(tally.keys) / static_cast<double>(tally.pairs);
    state.counters["pairs"] = static_cast<double>(tally.pairs);
    state.counters["deals_cleared"] = tally.dealsCleared;
}
BENCHMARK(BM_ClearingKeyPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_FindingPlayer, pick_and_try, Finding::pickAndTry)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindingPlayer, ask_the_kind, Finding::askTheKind)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindingPlayer, hear_the_partner, Finding::hearThePartner)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolvash

BENCHMARK_MAIN();
