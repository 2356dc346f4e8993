// Drawing the tiles for a larger screen: all 34 kinds in their three faces at
// 2 and 3 device pixels per tile pixel, in the standard look and the
// high-contrast one, from a fresh artwork each time (as at start-up or when
// the scale changes). The icons at those scales too.
#include "artwork.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using kolvash::Face;
using kolvash::ui::Artwork;
using kolvash::ui::Look;
using kolvash::ui::Mark;

void BM_AllTiles(benchmark::State& state) {
    const qreal scale = static_cast<qreal>(state.range(0));
    const Look look = static_cast<Look>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const Artwork art;
        state.ResumeTiming();
        for (int face = 0; face < kolvash::kFaces; ++face)
            for (int index = 0; index < kolvash::kKinds; ++index)
                benchmark::DoNotOptimize(
                    art.tile(static_cast<Face>(face), index, Mark::none, {look, false}, scale)
                        .constBits());
    }
}
BENCHMARK(BM_AllTiles)
    ->ArgsProduct({{2, 3}, {0, 1}})
    ->ArgNames({"scale", "highContrast"})
    ->Unit(benchmark::kMillisecond);

// What the first frame at a scale needs: the 34 plain faces.
void BM_PlainTiles(benchmark::State& state) {
    const qreal scale = static_cast<qreal>(state.range(0)) / 100;
    for (auto _ : state) {
        state.PauseTiming();
        const Artwork art;
        state.ResumeTiming();
        for (int index = 0; index < kolvash::kKinds; ++index)
            benchmark::DoNotOptimize(
                art.tile(Face::plain, index, Mark::none, {}, scale).constBits());
    }
}
BENCHMARK(BM_PlainTiles)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

void BM_Icons(benchmark::State& state) {
    const qreal scale = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const Artwork art;
        state.ResumeTiming();
        benchmark::DoNotOptimize(art.sun(scale).constBits());
        benchmark::DoNotOptimize(art.notice(scale).constBits());
    }
}
BENCHMARK(BM_Icons)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
