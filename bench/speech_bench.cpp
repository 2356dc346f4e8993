// How much a player with a screen reader hears per pair: a whole deal played
// by keys, every word the game gives assistive technology counted in
// characters: each focused tile as a screen reader reads it (its name and
// description), each news (an announcement, or the focused news label), and
// what Orca 43 adds: the list's name and size when the focus comes into the
// board from outside it ("盤面. List with 134 items. "), and the role of a
// news label that lies in the list (" label"; a paragraph's role is not
// said). Two players clear game 5 by its recorded order: one walks with the
// arrows and layer keys (the shortest way), one jumps with F to each free
// tile and with P to its partner. Two more find each pair from what they
// hear alone, with no recorded order and no clearing key: one presses F,
// then K to learn whether another tile of the kind is free; the other
// presses F until the tile is said to have a free partner (相手あり). Each
// takes a pair found with Space, P, Space, and Ctrl+B when it hears that the
// deal cannot be cleared any more.
//
// Run in an accessibility session, where assistive technology is active:
//   ui/tests/accessibility_session.py build/bench/speech_bench
#include "keyboard_driver.h"
#include "window_driver.h"

#include "board_facts.h"
#include "cursor.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <set>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

struct Tally {
    long tiles = 0; // characters of focused tiles
    long news = 0;  // characters of news
    long orca = 0;  // what Orca 43 adds: the list named again, a label's role
    long keys = 0;
    // The last news or focused tile, as said.
    QString last;
    // The focus was outside the board's list.
    bool outside = false;
};

Tally& tally() {
    static Tally t;
    return t;
}

// Orca's words for the list when the focus comes back into it: "盤面. List
// with N items. ".
long listWords(QAccessibleInterface* board) {
    return QStringLiteral("盤面. List with %1 items. ").arg(board->childCount()).size();
}

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        tally().last = static_cast<const QAccessibleAnnouncementEvent*>(event)->message();
        tally().news += tally().last.size();
        return;
    }
#endif
    if (event->type() != QAccessible::Focus) return;
    const bool inList = iface->parent() && iface->parent()->role() == QAccessible::List;
    if (iface->role() == QAccessible::StaticText || iface->role() == QAccessible::Paragraph) {
        tally().last = iface->text(QAccessible::Name);
        tally().news += tally().last.size();
        if (inList && iface->role() == QAccessible::StaticText)
            tally().orca += QStringLiteral(" label").size();
    } else if (iface->role() == QAccessible::ListItem) {
        // Name, a stop and a space, the description.
        tally().last =
            iface->text(QAccessible::Name) + ". " + iface->text(QAccessible::Description);
        tally().tiles += tally().last.size();
        if (tally().outside) tally().orca += listWords(iface->parent());
    }
    tally().outside = !inList;
}

void press(Key key) {
    type(key);
    ++tally().keys;
}

void walkAndTake(MainWindow& window, int p) {
    if (auto moves = movesTo(shownTiles(window.game()), cursorOf(window), p))
        for (Move move : *moves) press(keyFor(move));
    press({Qt::Key_Space});
}

void jumpAndTake(MainWindow& window, int p, Qt::Key jump) {
    for (int n = 0; cursorOf(window) != p && n < kTiles; ++n) press({jump});
    press({Qt::Key_Space});
}

// Finding alone: F until a tile with a free partner, told by K or by the
// tile's own words; a pair that lost the deal is taken back with Ctrl+B and
// not taken again.
using Lost = std::set<std::pair<int, int>>;

bool foundPartner(MainWindow& window, bool askTheKind, const Lost& lost) {
    if (askTheKind) press({Qt::Key_K});
    if (!tally().last.contains(askTheKind ? QStringLiteral("取れる、")
                                          : QStringLiteral("相手あり")))
        return false;
    const int p = cursorOf(window);
    return !lost.count({p, nextPartner(window.game().board(), p, p)});
}

void findAndTake(MainWindow& window, bool askTheKind, Lost& lost) {
    for (int n = 0; n < kTiles; ++n) {
        press({Qt::Key_F});
        if (foundPartner(window, askTheKind, lost)) break;
    }
    const int p = cursorOf(window);
    press({Qt::Key_Space});
    press({Qt::Key_P});
    const int q = cursorOf(window);
    press({Qt::Key_Space});
    if (tally().last.contains(QStringLiteral("もう解けません"))) {
        lost.insert({p, q});
        press({Qt::Key_B, Qt::ControlModifier});
    }
}

void report(const char* player, double pairs = kPairs) {
    const Tally& t = tally();
    std::printf("%-8s keys/pair %5.2f  characters/pair %6.1f (tiles %5.1f, news %5.1f, "
                "Orca's own %5.1f)\n",
                player, t.keys / pairs, (t.tiles + t.news + t.orca) / pairs, t.tiles / pairs,
                t.news / pairs, t.orca / pairs);
}

void findAlone(const char* player, bool askTheKind) {
    auto window = openActiveWindow();
    chooseGameNumber(*window, 5);
    QCoreApplication::processEvents();
    type({Qt::Key_Home});
    tally() = {};
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, "OK"); });
    Lost lost;
    for (int turns = 0; window->game().remaining() > 0 && turns < 4 * kPairs; ++turns)
        findAndTake(*window, askTheKind, lost);
    QCoreApplication::processEvents();
    if (window->game().remaining() > 0)
        std::printf("%-8s did not clear the deal: %d tiles left\n", player,
                    window->game().remaining());
    report(player);
    window->findChild<QTimer*>("replayTimer")->stop();
    closeWindow(window);
}

void play(const char* player, bool jumps) {
    auto window = openActiveWindow();
    chooseGameNumber(*window, 5);
    QCoreApplication::processEvents();
    type({Qt::Key_Home});
    tally() = {};
    tally().outside = false;
    const auto& steps = window->game().deal().steps;
    for (int step = kPairs - 1; step >= 0; --step) {
        if (jumps) {
            jumpAndTake(*window, steps[step].first, Qt::Key_F);
            jumpAndTake(*window, steps[step].second, Qt::Key_P);
        } else {
            walkAndTake(*window, steps[step].first);
            walkAndTake(*window, steps[step].second);
        }
    }
    QCoreApplication::processEvents();
    report(player);
    window->findChild<QTimer*>("replayTimer")->stop();
    closeWindow(window);
}

} // namespace

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    if (!assistiveTechnologyReady() || !QAccessible::isActive()) {
        std::fprintf(stderr, "needs assistive technology active\n");
        return 77;
    }
    QAccessible::installUpdateHandler(listen);
    play("arrows", false);
    play("F and P", true);
    findAlone("F and K", true);
    findAlone("F alone", false);
    return 0;
}
