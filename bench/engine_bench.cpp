// Engine costs: dealing, and the free-tile recount that play runs after every
// removal. Run: build/bench/engine_bench
#include "game.h"

#include <string>

#include <benchmark/benchmark.h>

namespace kolvash {
namespace {

void BM_DealEveryGameNumber(benchmark::State& state) {
    int game = 0;
    for (auto _ : state) {
        game = game % kLastGame + 1;
        const Deal deal = dealGame(game);
        benchmark::DoNotOptimize(deal.kinds.data());
    }
    state.SetLabel("per deal, cycling through 1..10000");
}
BENCHMARK(BM_DealEveryGameNumber);

Board dealtBoard(int game, int pairsRemoved) {
    const Deal deal = dealGame(game);
    Board board;
    board.kind = deal.kinds;
    board.present.fill(true);
    for (int step = kPairs - 1; step >= kPairs - pairsRemoved; --step)
        board.present[deal.steps[step].first] = board.present[deal.steps[step].second] = false;
    return board;
}

// The recount and stalemate test that follow every removal.
void BM_FreeTilesAndPairTest(benchmark::State& state) {
    const Board board = dealtBoard(1, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FreeTiles(board).anyPair());
}
BENCHMARK(BM_FreeTilesAndPairTest)->Arg(0)->Arg(34)->ArgName("pairsRemoved");

Game dealtGame(int game) {
    Game g;
    g.start();
    g.chooseGame(std::to_string(game));
    return g;
}

// One removal as a player makes it: the second pick of a pair, with the
// free recount and stalemate test that follow. The pair is put back by undo
// outside the timing.
void BM_RemovePair(benchmark::State& state) {
    Game g = dealtGame(1);
    const Step pair = g.deal().steps[kPairs - 1];
    for (auto _ : state) {
        state.PauseTiming();
        g.pick(pair.first);
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.pick(pair.second));
        state.PauseTiming();
        g.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemovePair);

// Hint marks for a full board: switched on (two free tests per tile and every
// face), then off again.
void BM_ToggleHintsTwice(benchmark::State& state) {
    Game g = dealtGame(1);
    for (auto _ : state) {
        g.toggleHints();
        g.toggleHints();
        benchmark::DoNotOptimize(g.views().data());
    }
}
BENCHMARK(BM_ToggleHintsTwice);

} // namespace
} // namespace kolvash

BENCHMARK_MAIN();
