// What the player waits for in the window: a New game from the menu command
// to the repainted board, and one full repaint of the board; and what the
// kept files add to a start and to a deal's end, with a long record of games.
#include "board_view.h"
#include "keeping.h"
#include "main_window.h"
#include "records.h"
#include "state_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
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

// A record file of `games` lines, as years of play would leave.
void writeRecords(const QString& folder, int games) {
    std::vector<kolvash::keep::PlayedGame> played;
    for (int i = 0; i < games; ++i)
        played.push_back(
            {1 + i % 10000, i % 3 == 0, 1766094000 + 600 * i, {true, i % 4, false, false}});
    QDir().mkpath(folder);
    QFile file(folder + "/records.txt");
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(kolvash::keep::recordsFileText(played)));
}

// The start's part before the first frame: the lock, the settings, the game
// (none kept) and the window's first deal.
void BM_KeptStartBeforeTheFirstFrame(benchmark::State& state) {
    QTemporaryDir home;
    writeRecords(home.path() + "/data", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QDir(home.path() + "/state").removeRecursively();
        kolvash::ui::Keeping keeping(home.path() + "/state", home.path() + "/data");
        kolvash::Game game;
        game.setLossWarning(keeping.lossWarning());
        keeping.startGame(game);
        benchmark::DoNotOptimize(game.remaining());
    }
}
BENCHMARK(BM_KeptStartBeforeTheFirstFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same with a game to resume: 40 pairs of deal 4321's order, three of
// them to redo, hints on.
void BM_KeptResumeBeforeTheFirstFrame(benchmark::State& state) {
    QTemporaryDir home;
    kolvash::Game played;
    played.chooseGame("4321");
    for (int i = 0; i < 40; ++i) {
        const kolvash::Step pair = played.deal().steps[kolvash::kPairs - 1 - i];
        played.pick(pair.first);
        played.pick(pair.second);
    }
    for (int i = 0; i < 3; ++i) played.undo();
    played.toggleHints();
    QDir().mkpath(home.path() + "/state");
    QFile file(home.path() + "/state/game.txt");
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(kolvash::keep::gameFileText(played.saved())));
    file.close();
    for (auto _ : state) {
        kolvash::ui::Keeping keeping(home.path() + "/state", home.path() + "/data");
        kolvash::Game game;
        game.setLossWarning(keeping.lossWarning());
        keeping.startGame(game);
        benchmark::DoNotOptimize(game.remaining());
    }
}
BENCHMARK(BM_KeptResumeBeforeTheFirstFrame)->Unit(benchmark::kMicrosecond);

// What waits for the first frame: the lock, the first deal's save, the
// records read.
void BM_KeptStartAfterTheFirstFrame(benchmark::State& state) {
    QTemporaryDir home;
    writeRecords(home.path() + "/data", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(home.path() + "/state").removeRecursively();
        {
            kolvash::ui::Keeping keeping(home.path() + "/state", home.path() + "/data");
            kolvash::Game game;
            keeping.startGame(game);
            state.ResumeTiming();
            keeping.afterFirstFrame();
            benchmark::DoNotOptimize(keeping.records().size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeptStartAfterTheFirstFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// A deal left for a new one with pairs taken: one records line more.
void BM_NewDealRecorded(benchmark::State& state) {
    QTemporaryDir home;
    writeRecords(home.path() + "/data", static_cast<int>(state.range(0)));
    kolvash::ui::Keeping keeping(home.path() + "/state", home.path() + "/data");
    kolvash::Game game;
    keeping.startGame(game);
    keeping.afterFirstFrame();
    for (auto _ : state) {
        const kolvash::Step pair = game.deal().steps[kolvash::kPairs - 1];
        game.pick(pair.first);
        game.pick(pair.second);
        keeping.follow(game);
        game.newRandomGame();
        keeping.follow(game);
    }
}
BENCHMARK(BM_NewDealRecorded)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
