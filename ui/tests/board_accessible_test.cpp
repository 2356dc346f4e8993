// The board as assistive technology reads it: one named item per shown tile
// with its state, the board's own description, the focus following the
// keyboard cursor and the announcements of removals, the stalemate and the
// win. CTest runs this in an accessibility session, where every test runs,
// and on the offscreen platform, where only the tests of the tree itself
// (which is there without assistive technology too) do.
#include "keyboard_driver.h"
#include "window_driver.h"

#include "board_accessible.h"
#include "board_facts.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// What assistive technology was told, as it read it when told.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
};

std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
    heard().push_back({event->type(), iface->role(), iface->text(QAccessible::Name),
                       iface->text(QAccessible::Description)});
}

std::vector<Heard> heardOf(QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& h : heard())
        if (h.type == type) found.push_back(h);
    return found;
}

std::unique_ptr<MainWindow> openListenedWindow() {
    auto window = openActiveWindow();
    heard().clear();
    return window;
}

QAccessibleInterface* boardOf(const MainWindow& window) {
    return QAccessible::queryAccessibleInterface(window.board());
}

// The child for position p: the board lists its shown tiles in position
// order.
QAccessibleInterface* tileOf(const MainWindow& window, int p) {
    int index = 0;
    for (int q = 0; q < p; ++q) index += window.game().views()[q].visible ? 1 : 0;
    return boardOf(window)->child(index);
}

// The names of the 34 kinds in kind order, as players say them (the README's
// table), written out here rather than read from the game.
QString playersName(int kind) {
    static const char* const names[kKinds] = {
        "白",                                                                   // 1
        "一萬", "二萬", "三萬", "四萬", "五萬", "六萬", "七萬", "八萬", "九萬", // 2..10
        "一筒", "二筒", "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒", // 11..19
        "一索", "二索", "三索", "四索", "五索", "六索", "七索", "八索", "九索", // 20..28
        "東",   "南",   "西",   "北",                                           // 29..32
        "發",   "中",                                                           // 33, 34
    };
    return QString::fromUtf8(names[kind - 1]);
}

QString descriptionOf(const MainWindow& window, int p) {
    return tileOf(window, p)->text(QAccessible::Description);
}

// The picks of a player who always takes the free pair of lowest positions,
// played on a copy of the game up to the removal that leaves it stuck; empty
// when that player clears the board.
std::vector<int> picksUntilStuck(Game game) {
    std::vector<int> picks;
    for (bool stuck = false; !stuck && game.remaining() > 0;) {
        std::array<int, kKinds + 1> firstOfKind{};
        int p = -1, q = -1;
        for (int r = 0; r < kTiles && q < 0; ++r) {
            const TileFacts facts = tileFacts(game, r);
            if (!facts.free) continue;
            if (firstOfKind[facts.kind] > 0) {
                p = firstOfKind[facts.kind] - 1;
                q = r;
            }
            firstOfKind[facts.kind] = r + 1;
        }
        if (q < 0) return {};
        picks.insert(picks.end(), {p, q});
        game.pick(p);
        stuck = game.pick(q) == Notice::stalemate;
    }
    return game.remaining() > 0 ? picks : std::vector<int>{};
}

} // namespace

class BoardAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function, and every row of one, plays in a fresh window.
    void init() { window_ = openListenedWindow(); }
    void cleanup() { closeWindow(window_); }
    void initTestCase();
    void boardListsEveryShownTileByName();
    void tileNamesAreThePlayersWords();
    void tileStatesFollowThePlay();
    void nextPairIsToldOnlyInTheDemonstration_data();
    void nextPairIsToldOnlyInTheDemonstration();
    void focusFollowsTheCursor();
    void removalShrinksTheTreeAndIsAnnounced();
    void stalemateIsAnnouncedBeforeTheNotice();
    void winAndDemonstrationAreTold();

private:
    std::unique_ptr<MainWindow> window_;
};

void BoardAccessibleTest::initTestCase() {
    QVERIFY(assistiveTechnologyReady());
    QAccessible::installUpdateHandler(listen);
}

void BoardAccessibleTest::boardListsEveryShownTileByName() {
    auto& window = window_;
    const Game& game = window->game();
    QAccessibleInterface* board = boardOf(*window);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::List);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("盤面"));
    QCOMPARE(board->childCount(), 136);

    // Free tiles by name: the pairs that can be taken now.
    QHash<QString, int> freeByName;
    for (int p = 0; p < kTiles; ++p) {
        QAccessibleInterface* tile = board->child(p);
        QVERIFY(tile);
        QCOMPARE(tile->role(), QAccessible::ListItem);
        QCOMPARE(tile->text(QAccessible::Name), playersName(game.board().kind[p]));
        QCOMPARE(board->indexOfChild(tile), p);
        QCOMPARE(tile->parent(), board);
        const QRect place = pictureRect(p);
        QCOMPARE(tile->rect(), QRect(window->board()->mapToGlobal(place.topLeft()), place.size()));
        const QString description = tile->text(QAccessible::Description);
        QVERIFY2(description.endsWith(QStringLiteral("%1段目").arg(layerOf(p) + 1)),
                 qPrintable(description));
        if (description.startsWith(QStringLiteral("取れる、")))
            ++freeByName[tile->text(QAccessible::Name)];
        else
            QVERIFY2(description.startsWith(QStringLiteral("取れない、")), qPrintable(description));
    }
    int free = 0, pairs = 0;
    for (int n : freeByName) {
        free += n;
        pairs += n * (n - 1) / 2;
    }
    QCOMPARE(free, 28);
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("残り136枚、取れる組%1").arg(pairs));

    // The tile under a point is the one drawn on top there.
    const QPoint onTop = window->board()->mapToGlobal(pictureRect(135).center());
    QCOMPARE(board->childAt(onTop.x(), onTop.y()), board->child(135));
}

// Every kind by the name in the README's table: the white dragon, the
// characters, circles and bamboo 1 to 9, the winds, the green and red dragon.
void BoardAccessibleTest::tileNamesAreThePlayersWords() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        QVERIFY2(tileName(kind) == playersName(kind), qPrintable(QString::number(kind)));
    }
    QCOMPARE(tileName(0), QString());
    QCOMPARE(tileName(35), QString());
}

void BoardAccessibleTest::tileStatesFollowThePlay() {
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QVERIFY(tileOf(*window, a)->state().selectable);
    QVERIFY(!tileOf(*window, a)->state().selected);

    clickTile(*window, a);
    QVERIFY(tileOf(*window, a)->state().selected);
    QVERIFY(descriptionOf(*window, a).contains(QStringLiteral("選択中")));
    clickTile(*window, a);
    QVERIFY(!tileOf(*window, a)->state().selected);

    QTest::keyClick(window.get(), Qt::Key_F3);
    for (int p = 0; p < kTiles; ++p)
        QCOMPARE(descriptionOf(*window, p).contains(QStringLiteral("ヒント")), game.marked(p));
    QVERIFY(descriptionOf(*window, b).contains(QStringLiteral("ヒント")));

    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(
        descriptionOf(*window, game.demonstrationPair().first).contains(QStringLiteral("次の組")));
    QVERIFY(
        descriptionOf(*window, game.demonstrationPair().second).contains(QStringLiteral("次の組")));
    QVERIFY(!descriptionOf(*window, 0).contains(QStringLiteral("次の組")));
    QVERIFY(!tileOf(*window, 0)->state().disabled);
}

void BoardAccessibleTest::nextPairIsToldOnlyInTheDemonstration_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("back to start") << "back to start";
    QTest::newRow("new game") << "new game";
    QTest::newRow("game chosen") << "game chosen";
}

// Once the demonstration has ended, whichever way, no tile says 次の組.
void BoardAccessibleTest::nextPairIsToldOnlyInTheDemonstration() {
    QFETCH(QString, end);
    auto& window = window_;
    const Game& game = window->game();
    window->action(MenuItem::demonstration)->trigger();
    clickTile(*window, game.deal().steps[kPairs - 1].first);
    QCOMPARE(game.remaining(), 134);
    const Step next = game.deal().steps[kPairs - 2];
    for (int p = 0; p < kTiles; ++p)
        if (game.views()[p].visible) {
            const bool told = p == next.first || p == next.second;
            QCOMPARE(descriptionOf(*window, p).contains(QStringLiteral("次の組")), told);
        }

    if (end == "back to start") window->action(MenuItem::backToStart)->trigger();
    if (end == "new game") window->action(MenuItem::newGame)->trigger();
    if (end == "game chosen") chooseGameNumber(*window, 2);
    QVERIFY(!game.demonstrating());
    QCOMPARE(boardOf(*window)->childCount(), kTiles);
    for (int p = 0; p < kTiles; ++p)
        QVERIFY2(!descriptionOf(*window, p).contains(QStringLiteral("次の組")),
                 qPrintable(QStringLiteral("tile %1: %2").arg(p).arg(descriptionOf(*window, p))));
}

void BoardAccessibleTest::focusFollowsTheCursor() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    QAccessibleInterface* board = boardOf(*window);
    for (auto [key, p] : {std::pair{Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 135}}) {
        heard().clear();
        type({key});
        const std::vector<Heard> focus = heardOf(QAccessible::Focus);
        QCOMPARE(focus.size(), size_t(1));
        QCOMPARE(focus[0].role, QAccessible::ListItem);
        QCOMPARE(focus[0].name, tileName(game.board().kind[p]));
        QCOMPARE(board->focusChild(), board->child(p));
        QVERIFY(board->child(p)->state().focused);
    }
    QVERIFY(!board->child(0)->state().focused);
    // A key that leaves the cursor where it is says nothing new.
    heard().clear();
    type({Qt::Key_Right});
    QVERIFY(heardOf(QAccessible::Focus).empty());

    // Back from a dialog, the focus returns to the cursor's tile, and is told
    // again when the board had lost it to the dialog.
    bool boardLostFocus = false;
    ModalAnswerer answerer([&](QWidget* dialog) {
        boardLostFocus = !window->board()->hasFocus();
        clickButton(dialog, "OK");
    });
    window->action(MenuItem::about)->trigger();
    QVERIFY(answerer.answered());
    // A desktop hands the activation back when the dialog closes; the test's
    // X server has no window manager to do it.
    window->activateWindow();
    QTRY_VERIFY(window->board()->hasFocus());
    QTRY_COMPARE(board->focusChild(), board->child(135));
    if (boardLostFocus) {
        QTRY_VERIFY(!heardOf(QAccessible::Focus).empty() &&
                    heardOf(QAccessible::Focus).back().name == tileName(game.board().kind[135]));
    }
}

void BoardAccessibleTest::removalShrinksTheTreeAndIsAnnounced() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    const QString name = tileName(game.board().kind[a]);
    QVERIFY(pressByKeys(*window, a));
    QVERIFY(walkTo(*window, b));
    heard().clear();
    type({Qt::Key_Space});

    QAccessibleInterface* board = boardOf(*window);
    QCOMPARE(board->childCount(), 134);
    const std::vector<Heard> gone = heardOf(QAccessible::ObjectDestroyed);
    QCOMPARE(gone.size(), size_t(2));
    QCOMPARE(gone[0].name, name);
    QCOMPARE(gone[1].name, name);
    const std::vector<Heard> told = heardOf(QAccessible::DescriptionChanged);
    QVERIFY(!told.empty());
    QCOMPARE(told.back().role, QAccessible::List);
    QVERIFY2(
        told.back().description.startsWith(name + QStringLiteral("の組を取りました。残り134枚")),
        qPrintable(told.back().description));
    // The focus went on to the tile the cursor moved to.
    const std::vector<Heard> focus = heardOf(QAccessible::Focus);
    QCOMPARE(focus.size(), size_t(1));
    QCOMPARE(focus[0].name, tileName(game.board().kind[cursorOf(*window)]));

    // Undo brings the two back into the tree.
    heard().clear();
    type({Qt::Key_F2});
    QCOMPARE(board->childCount(), 136);
    QCOMPARE(heardOf(QAccessible::ObjectCreated).size(), size_t(2));
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("取りました")));
}

void BoardAccessibleTest::stalemateIsAnnouncedBeforeTheNotice() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    // The first game number that the simple player gets stuck in.
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 10000) picks = picksUntilStuck(numberedGame(++number));
    QVERIFY(!picks.empty());
    chooseGameNumber(*window, number);

    QString toldBeforeTheNotice;
    ModalAnswerer answerer([&](QWidget* dialog) {
        const std::vector<Heard> told = heardOf(QAccessible::DescriptionChanged);
        if (!told.empty()) toldBeforeTheNotice = told.back().description;
        clickButton(dialog, "OK");
    });
    heard().clear();
    for (int p : picks) clickTile(*window, p);
    QVERIFY(answerer.answered());
    QVERIFY2(toldBeforeTheNotice.contains(QStringLiteral("手詰まりです。")),
             qPrintable(toldBeforeTheNotice));
    QVERIFY(toldBeforeTheNotice.contains(QStringLiteral("取れる組0")));
}

void BoardAccessibleTest::winAndDemonstrationAreTold() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    QAccessibleInterface* board = boardOf(*window);
    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(board->text(QAccessible::Description).endsWith(QStringLiteral("、正解例の表示中")));
    window->action(MenuItem::backToStart)->trigger();
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("正解例")));

    heard().clear();
    playSolution(*window);
    QVERIFY(window->game().replaying());
    QCOMPARE(board->childCount(), 0);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("すべて取りました。リプレイ中"));
    const std::vector<Heard> told = heardOf(QAccessible::DescriptionChanged);
    QVERIFY(!told.empty());
    QCOMPARE(told.back().description, QStringLiteral("すべて取りました。リプレイ中"));
    // The replayed tiles come back into the tree, and take no presses.
    QTRY_VERIFY(board->childCount() >= 4);
    QVERIFY(board->child(0)->state().disabled);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("すべて取りました。リプレイ中"));
    window->findChild<QTimer*>("replayTimer")->stop();
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    BoardAccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_accessible_test.moc"
