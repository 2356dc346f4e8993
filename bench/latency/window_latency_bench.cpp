// How long the window keeps a player waiting: random games played in the
// real window through its event loop, by the mouse (two clicks a pair) and
// by keys (F2 undo, Ctrl+Y redo, C the clearing guide, with and without a
// tile selected, K the other tiles of a kind), the loss warning on. Each
// move is timed from its click or key to the end of the repaint it asks for:
// a marker event posted behind the move is delivered after every event the
// move posted, the board's repaint among them. Between moves the player
// thinks for a moment (the solver's answer to the warning's question or to
// C, when one is out, is waited for, untimed, up to 200 ms), as a person
// does.
//
// Prints, for each kind of move, how many were made, the median, p99, p99.9
// and the most, in milliseconds, and how many took over 16 and over 50 ms.
// `--within-moves` leaves the solver on the window's thread, as the window
// was before it had a worker.
//
// Run in an accessibility session, so that C and K act as for a player with
// a screen reader:
//   ui/tests/accessibility_session.py build/bench/latency/window_latency_bench [GAMES]
//   [--within-moves]
#include "board_keyboard.h"
#include "keyboard_driver.h"
#include "window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// Delivered after the events posted before it, whatever their priority.
constexpr int kBehindEverything = Qt::LowEventPriority - 10;

class Marker : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        arrived_ = true;
        return true;
    }
    // Runs the event loop until everything posted so far is handled.
    void waitBehind() {
        arrived_ = false;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), kBehindEverything);
        while (!arrived_) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

private:
    bool arrived_ = false;
};

enum class Kind { pick, removal, undo, redo, clearing, clearingSelected, otherOfKind };
constexpr std::array<const char*, 7> kKindNames{
    "pick (first tile)",  "removal", "undo (F2)", "redo (Ctrl+Y)", "C, nothing selected",
    "C, a tile selected", "K"};

struct Run {
    std::map<Kind, std::vector<double>> times;
    Marker marker;
    QElapsedTimer clock;

    template <typename Move>
    void time(Kind kind, Move move) {
        clock.start();
        move();
        marker.waitBehind();
        times[kind].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
};

bool takeable(const Board& board, int p, int q) {
    return board.present[p] && board.present[q] && board.kind[p] == board.kind[q] &&
           isFree(board, p) && isFree(board, q);
}

std::vector<Step> freePairs(const Board& board) {
    std::vector<Step> pairs;
    for (int p = 0; p < kTiles; ++p)
        for (int q = p + 1; q < kTiles; ++q)
            if (takeable(board, p, q))
                pairs.push_back({static_cast<int16_t>(p), static_cast<int16_t>(q)});
    return pairs;
}

// A removal that leaves tiles and no pair would open the stalemate notice, a
// dialog; the last pair starts the win replay: the benchmark takes neither.
bool endsTheGame(const Board& board, Step pair) {
    Board after = board;
    after.present[pair.first] = after.present[pair.second] = false;
    int left = 0;
    for (bool present : after.present) left += present ? 1 : 0;
    return left == 0 || !FreeTiles(after).anyPair();
}

// The player's moment between moves.
void think(MainWindow& window) {
    QElapsedTimer waited;
    waited.start();
    const auto waiting = [&] {
        return window.game().question() || window.board()->keyboard().guideAwaited();
    };
    while (waiting() && waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void press(MainWindow& window, int p) {
    QTest::mousePress(window.board(), Qt::LeftButton, {}, clickPoint(window.game(), p));
}

void release(MainWindow& window, int p) {
    QTest::mouseRelease(window.board(), Qt::LeftButton, {}, clickPoint(window.game(), p));
}

// One move of the random player; false when the game is over for it.
bool playOne(MainWindow& window, Run& run, std::mt19937_64& random) {
    const Game& game = window.game();
    const int roll = static_cast<int>(random() % 100);
    if (roll < 10 && game.commandAvailable(MenuItem::undo)) {
        run.time(Kind::undo, [] { type({Qt::Key_F2}); });
        return true;
    }
    if (roll < 20 && game.commandAvailable(MenuItem::redo)) {
        run.time(Kind::redo, [] { type({Qt::Key_Y, Qt::ControlModifier}); });
        return true;
    }
    if (roll < 28) {
        run.time(game.selected() ? Kind::clearingSelected : Kind::clearing,
                 [] { type({Qt::Key_C}); });
        return true;
    }
    if (roll < 34) {
        run.time(Kind::otherOfKind, [] { type({Qt::Key_K}); });
        return true;
    }
    const std::vector<Step> pairs = freePairs(game.board());
    if (pairs.empty()) return false;
    const Step pair = pairs[random() % pairs.size()];
    if (endsTheGame(game.board(), pair)) return false;
    if (game.selected() && *game.selected() != pair.first) {
        // Drop the selection left by an earlier pick first.
        const int selected = *game.selected();
        press(window, selected);
        release(window, selected);
    }
    if (!game.selected()) {
        run.time(Kind::pick, [&] { press(window, pair.first); });
        release(window, pair.first);
    }
    // Now and then the player asks C with the tile selected.
    if (random() % 4 == 0) {
        run.time(Kind::clearingSelected, [] { type({Qt::Key_C}); });
        if (game.selected() != pair.first) return true;
    }
    run.time(Kind::removal, [&] { press(window, pair.second); });
    release(window, pair.second);
    return true;
}

void report(Run& run, int games) {
    std::printf("%d random games, the loss warning on\n", games);
    std::printf("%-22s %7s %8s %8s %8s %8s %6s %6s\n", "move", "count", "median", "p99", "p99.9",
                "max", ">16ms", ">50ms");
    for (auto& [kind, times] : run.times) {
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) {
            return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))];
        };
        const auto over = [&](double ms) {
            return std::count_if(times.begin(), times.end(), [ms](double t) { return t > ms; });
        };
        std::printf("%-22s %7zu %8.2f %8.2f %8.2f %8.2f %6td %6td\n",
                    kKindNames[static_cast<size_t>(kind)], times.size(), at(0.5), at(0.99),
                    at(0.999), times.back(), over(16), over(50));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int games = 1000;
    bool withinMoves = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--within-moves") == 0)
            withinMoves = true;
        else
            games = std::atoi(argv[i]);
    }
    if (!assistiveTechnologyReady()) std::fprintf(stderr, "assistive technology not active\n");
    if (!QAccessible::isActive()) std::fprintf(stderr, "C and K do nothing without it\n");
    auto window = openActiveWindow();
    if (!withinMoves) window->solveApart();
    Run run;
    for (int g = 0; g < games; ++g) {
        chooseGameNumber(*window, 1 + (g * 7919) % 10000);
        std::mt19937_64 random(static_cast<uint64_t>(g));
        for (int move = 0; move < 200 && playOne(*window, run, random); ++move) think(*window);
        if ((g + 1) % 100 == 0) std::fprintf(stderr, "%d games\n", g + 1);
    }
    report(run, games);
    window.reset();
    return 0;
}
