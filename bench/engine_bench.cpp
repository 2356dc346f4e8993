// Engine costs: dealing, and the free-tile recount that play runs after every
// removal. Run: build/bench/engine_bench
#include "deal.h"

#include <benchmark/benchmark.h>

namespace kolvash {
namespace {

void BM_DealEveryGameNumber(benchmark::State& state) {
    Random random;
    Board board;
    Construction build;
    int game = 0;
    for (auto _ : state) {
        game = game % kLastGame + 1;
        dealGame(game, random, board, build);
        benchmark::DoNotOptimize(board.tileKind.data());
    }
    state.SetLabel("per deal, cycling through 1..10000");
}
BENCHMARK(BM_DealEveryGameNumber);

Board dealtBoard(int game, int pairsRemoved) {
    Random random;
    Board board;
    Construction build;
    dealGame(game, random, board, build);
    for (int step = kPairs - 1; step >= kPairs - pairsRemoved; --step)
        board.present[build.solution[1][step]] = board.present[build.solution[2][step]] = 0;
    return board;
}

void BM_CountFree(benchmark::State& state) {
    const Board board = dealtBoard(1, static_cast<int>(state.range(0)));
    FreeCount counts;
    for (auto _ : state) {
        countFree(board, counts);
        benchmark::DoNotOptimize(counts.data());
    }
}
BENCHMARK(BM_CountFree)->Arg(0)->Arg(34)->ArgName("pairsRemoved");

// The recount and stalemate test that follow every removal.
void BM_RecountAndPairTest(benchmark::State& state) {
    const Board board = dealtBoard(1, 34);
    FreeCount counts;
    for (auto _ : state) {
        countFree(board, counts);
        benchmark::DoNotOptimize(anyFreePair(counts));
    }
}
BENCHMARK(BM_RecountAndPairTest);

} // namespace
} // namespace kolvash

BENCHMARK_MAIN();
