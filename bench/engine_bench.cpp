// Engine costs: dealing, and the free-tile recount that play runs after every
// removal. Run: build/bench/engine_bench
#include "game.h"

#include <string>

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

// One removal as a player makes it: the second pick of a pair, with the
// free recount and stalemate test that follow. The pair is put back by undo
// outside the timing.
void BM_RemovePair(benchmark::State& state) {
    Game g;
    g.formLoad();
    g.gselClick(std::string("1"));
    const auto& s = g.construction().solution;
    const int a = s[1][kPairs - 1], b = s[2][kPairs - 1];
    for (auto _ : state) {
        state.PauseTiming();
        g.erabi(a);
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.erabi(b));
        state.PauseTiming();
        g.mnuRet1Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemovePair);

// Hint marks for a full board: two free tests per tile and every picture.
void BM_Green(benchmark::State& state) {
    Game g;
    g.formLoad();
    g.gselClick(std::string("1"));
    for (auto _ : state) {
        g.green();
        benchmark::DoNotOptimize(g.views().data());
    }
}
BENCHMARK(BM_Green);

} // namespace
} // namespace kolvash

BENCHMARK_MAIN();
