/*
 * Plans a route for the board's cursor and types it as key presses. movesTo searches a model of
 * the cursor's moves, keyFor turns each move into a key, and type sends it to the real window.
 * walkTo joins these and then checks the real cursor, so a difference between model and window
 * shows up as false. The solution player walks and presses twice per pair.
 */
#include "keyboard_driver.h"

#include "board_facts.h"
#include "board_keyboard.h"
#include "board_view.h"

#include <QTest>
#include <array>
#include <deque>

namespace kolvash::ui::testing {

namespace {

// The search tries moves in this order, which settles the choice between routes of equal length.
constexpr std::array kMoves{Move::left,    Move::right,     Move::up,    Move::down,
                            Move::layerUp, Move::layerDown, Move::first, Move::last};

} // namespace

bool assistiveTechnologyReady() {
    // Only the variable's presence counts, not its value; with it set, the wait ends after 10
    // seconds at most and gives false.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

std::unique_ptr<MainWindow> openActiveWindow() {
    auto window = std::make_unique<MainWindow>();
    window->start();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
    return window;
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
    struct Visit {
        int before = kNoTile;
        Move move = Move::first;
        bool reached = false;
    };
    // Indexed by position, kNoTile (136) included.
    std::array<Visit, kTiles + 1> visits{};
    // Marking the start keeps it from being entered again, and with `from` equal to `to` the
    // result is an empty list, not nullopt.
    visits[from].reached = true;
    std::deque<int> todo{from};
    while (!todo.empty() && !visits[to].reached) {
        const int at = todo.front();
        todo.pop_front();
        for (Move move : kMoves) {
            const int next = moveCursor(shown, at, move);
            if (next == kNoTile || visits[next].reached) continue;
            visits[next] = {at, move, true};
            todo.push_back(next);
        }
    }
    if (!visits[to].reached) return std::nullopt;
    std::vector<Move> moves;
    // Follows `before` links back from the target, so each move goes in at the front: links 9 to 7
    // to 5 give the moves 5 to 7, then 7 to 9.
    for (int at = to; at != from; at = visits[at].before)
        moves.insert(moves.begin(), visits[at].move);
    return moves;
}

void type(Key key) {
    // The cast picks the widget overload; with a null widget Qt Test finds the receiver itself,
    // normally the focus widget.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key.key, key.modifiers);
}

int cursorOf(const MainWindow& window) {
    return window.board()->keyboard().cursor();
}

bool walkTo(MainWindow& window, int p) {
    // Static, so the alternation carries on across calls; the first layer change uses Shift.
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
    const auto& steps = window.game().deal().steps;
    // Steps are taken from the highest index down: 136 tiles left start at 67, an odd index and so
    // Return; an empty board starts at -1 and types nothing.
    for (int i = window.game().remaining() / 2 - 1; i >= 0; --i) {
        const Qt::Key press = i % 2 == 0 ? Qt::Key_Space : Qt::Key_Return;
        if (!pressByKeys(window, steps[i].first, press) ||
            !pressByKeys(window, steps[i].second, press))
            return false;
    }
    return true;
}

} // namespace kolvash::ui::testing
