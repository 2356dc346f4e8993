#include "keyboard_driver.h"

#include "board_facts.h"
#include "board_keyboard.h"
#include "board_view.h"

#include <QTest>
#include <array>
#include <deque>

namespace kolvash::ui::testing {

namespace {

constexpr std::array kMoves{Move::left,    Move::right,     Move::up,    Move::down,
                            Move::layerUp, Move::layerDown, Move::first, Move::last};

} // namespace

bool assistiveTechnologyReady() {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

std::unique_ptr<MainWindow> openActiveWindow() {
    auto window = std::make_unique<MainWindow>();
    window->formLoad();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
    return window;
}

std::pair<int, int> firstPair(const Game& game) {
    return {game.construction().solution[1][67], game.construction().solution[2][67]};
}

Key keyFor(Move move, bool shifted) {
    switch (move) {
    case Move::left:
        return {Qt::Key_Left};
    case Move::right:
        return {Qt::Key_Right};
    case Move::up:
        return {Qt::Key_Up};
    case Move::down:
        return {Qt::Key_Down};
    case Move::layerUp:
        return shifted ? Key{Qt::Key_Up, Qt::ShiftModifier} : Key{Qt::Key_PageUp};
    case Move::layerDown:
        return shifted ? Key{Qt::Key_Down, Qt::ShiftModifier} : Key{Qt::Key_PageDown};
    case Move::first:
        return {Qt::Key_Home};
    case Move::last:
        return {Qt::Key_End};
    }
    return {Qt::Key_unknown};
}

// A breadth-first search over the cursor's moves.
std::optional<std::vector<Move>> movesTo(const ShownTiles& shown, int from, int to) {
    struct Step {
        int before = kNoTile;
        Move move = Move::first;
        bool reached = false;
    };
    std::array<Step, kTiles + 1> steps{};
    auto slot = [](int p) { return p == kNoTile ? kTiles : p; };
    steps[slot(from)].reached = true;
    std::deque<int> todo{from};
    while (!todo.empty() && !steps[slot(to)].reached) {
        const int at = todo.front();
        todo.pop_front();
        for (Move move : kMoves) {
            const int next = moveCursor(shown, at, move);
            if (next == kNoTile || steps[next].reached) continue;
            steps[next] = {at, move, true};
            todo.push_back(next);
        }
    }
    if (!steps[slot(to)].reached) return std::nullopt;
    std::vector<Move> moves;
    for (int at = to; at != from; at = steps[at].before)
        moves.insert(moves.begin(), steps[at].move);
    return moves;
}

void type(Key key) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key.key, key.modifiers);
}

int cursorOf(const MainWindow& window) {
    return window.board()->keyboard().cursor();
}

bool walkTo(MainWindow& window, int p) {
    static bool shifted = false;
    const auto moves = movesTo(shownTiles(window.game()), cursorOf(window), p);
    if (!moves) return false;
    for (Move move : *moves) {
        const bool layerChange = move == Move::layerUp || move == Move::layerDown;
        if (layerChange) shifted = !shifted;
        type(keyFor(move, layerChange && shifted));
    }
    return cursorOf(window) == p;
}

bool pressByKeys(MainWindow& window, int p, Qt::Key press) {
    if (!walkTo(window, p)) return false;
    type({press});
    return true;
}

bool playSolutionByKeys(MainWindow& window) {
    const auto& solution = window.game().construction().solution;
    for (int i = window.game().remaining() / 2 - 1; i >= 0; --i) {
        const Qt::Key press = i % 2 == 0 ? Qt::Key_Space : Qt::Key_Return;
        if (!pressByKeys(window, solution[1][i], press) ||
            !pressByKeys(window, solution[2][i], press))
            return false;
    }
    return true;
}

} // namespace kolvash::ui::testing
