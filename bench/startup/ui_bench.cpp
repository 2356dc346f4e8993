// What the player waits for in the window: a New game from the menu command
// to the repainted board, and one full repaint of the board.
#include "board_view.h"
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using kolvash::ui::BoardView;
using kolvash::ui::MainWindow;

namespace {

// The board drawn into an image, as a repaint draws it on screen.
void paintBoard(BoardView& board, QImage& target) {
    QPainter painter(&target);
    board.render(&painter);
}

struct Window {
    Window() {
        window.start();
        window.show();
    }
    MainWindow window;
    // The format of an opaque window's backing store on X11.
    QImage target{BoardView::kSize, QImage::Format_RGB32};
};

void BM_NewGame(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.window.action(kolvash::MenuItem::newGame)->trigger();
        paintBoard(*w.window.board(), w.target);
        benchmark::DoNotOptimize(w.target.constBits());
    }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

void BM_RepaintFullBoard(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        paintBoard(*w.window.board(), w.target);
        benchmark::DoNotOptimize(w.target.constBits());
    }
}
BENCHMARK(BM_RepaintFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
