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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QRegularExpression>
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        heard().push_back({event->type(), iface->role(), announcement->message(), {}});
        return;
    }
#endif
    heard().push_back({event->type(), iface->role(), iface->text(QAccessible::Name),
                       iface->text(QAccessible::Description)});
}

std::vector<Heard> heardOf(QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& h : heard())
        if (h.type == type) found.push_back(h);
    return found;
}

// What was spoken as news: the announcements (Qt 6.8 on), or the news
// labels that took the focus (before 6.8).
std::vector<QString> newsHeard() {
    std::vector<QString> news;
    for (const Heard& h : heard()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (h.type == QAccessible::Announcement) news.push_back(h.name);
#else
        if (h.type == QAccessible::Focus && h.role == QAccessible::StaticText)
            news.push_back(h.name);
#endif
    }
    return news;
}

std::unique_ptr<MainWindow> openListenedWindow() {
    auto window = openActiveWindow();
    // The news of the first deal waits for the board's focus: let it go by.
    QCoreApplication::processEvents();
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
    void tileObjectsLastTheBoardsLifetime();
    void blockedTileAndSayKeyAreSpoken();
    void dialogsDescribeTheirMessages();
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
        // Where it lies: its layer, and its row and column in that layer.
        QVERIFY2(description.endsWith(QStringLiteral("%1段目、%2行目、%3列目")
                                          .arg(layerOf(p) + 1)
                                          .arg(layerRowOf(p) + 1)
                                          .arg(columnOf(p) + 1)),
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
    // No selectable state: a screen reader would say "not selected" at
    // every move. The description says 選択中.
    QVERIFY(!tileOf(*window, a)->state().selectable);
    QVERIFY(!descriptionOf(*window, a).contains(QStringLiteral("選択中")));
    clickTile(*window, a);
    QVERIFY(descriptionOf(*window, a).contains(QStringLiteral("選択中")));
    clickTile(*window, a);
    QVERIFY(!descriptionOf(*window, a).contains(QStringLiteral("選択中")));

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
    QVERIFY2(board->text(QAccessible::Description)
                 .startsWith(name + QStringLiteral("の組を取りました。残り134枚")),
             qPrintable(board->text(QAccessible::Description)));
    // The change is spoken once, as news, not as a change of description too.
    QVERIFY(heardOf(QAccessible::DescriptionChanged).empty());
    // The news: the pair, the tiles and pairs left, then the tile the cursor
    // moved to; no other focus.
    const std::vector<QString> news = newsHeard();
    QCOMPARE(news.size(), size_t(1));
    QVERIFY(heardOf(QAccessible::Focus).size() <= 1);
    const QString cursorTile = tileName(game.board().kind[cursorOf(*window)]);
    QVERIFY2(news[0].startsWith(name + QStringLiteral("の組を取りました。残り134枚、取れる組")),
             qPrintable(news[0]));
    QVERIFY2(news[0].contains(QStringLiteral("。") + cursorTile + QStringLiteral("、")),
             qPrintable(news[0]));

    // Undo brings the two back into the tree.
    heard().clear();
    type({Qt::Key_F2});
    QCOMPARE(board->childCount(), 136);
    QCOMPARE(heardOf(QAccessible::ObjectCreated).size(), size_t(2));
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("取りました")));
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().startsWith(QStringLiteral("一手戻しました。残り136枚、取れる組")));
}

// One object per position for the board's lifetime: a reference held across
// a removal and its undo still answers as the same tile, and so does the one
// that came back.
void BoardAccessibleTest::tileObjectsLastTheBoardsLifetime() {
    auto window = openListenedWindow();
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QAccessibleInterface* held = tileOf(*window, a);
    const QAccessible::Id id = QAccessible::uniqueId(held);
    const QString name = held->text(QAccessible::Name);
    clickTile(*window, a);
    clickTile(*window, b);
    QCOMPARE(boardOf(*window)->childCount(), 134);
    // Objects made for other positions meanwhile take no freed id.
    for (int index = 0; index < 134; ++index)
        QVERIFY(QAccessible::uniqueId(boardOf(*window)->child(index)) != id);
    QVERIFY(held->isValid());
    QCOMPARE(held->text(QAccessible::Name), name);
    QVERIFY(held->state().invisible);
    QCOMPARE(boardOf(*window)->indexOfChild(held), -1);
    window->action(MenuItem::undo)->trigger();
    QCOMPARE(tileOf(*window, a), held);
    QCOMPARE(QAccessible::uniqueId(tileOf(*window, a)), id);
    QVERIFY(!held->state().invisible);
}

// Space on a blocked tile tells why it cannot be taken, as its description
// does; the say key tells the board's state.
void BoardAccessibleTest::blockedTileAndSayKeyAreSpoken() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto window = openListenedWindow();
    const Game& game = window->game();
    // Position 0 is always covered: a tile of the second layer rests on it.
    QVERIFY(walkTo(*window, 0));
    const QString above = tileName(game.board().kind[48]);
    QVERIFY2(descriptionOf(*window, 0).startsWith(QStringLiteral("取れない、上に") + above),
             qPrintable(descriptionOf(*window, 0)));
    heard().clear();
    QTest::keyPress(window->board(), Qt::Key_Space);
    const std::vector<QString> why = newsHeard();
    QCOMPARE(why.size(), size_t(1));
    QVERIFY2(why[0].startsWith(QStringLiteral("取れません。上に") + above), qPrintable(why[0]));
    QTest::keyRelease(window->board(), Qt::Key_Space);

    // Position 89, on the third layer, is held from both sides and covered
    // by nothing while its neighbours 88 and 90 lie.
    QVERIFY(descriptionOf(*window, 89).startsWith(QStringLiteral("取れない、左右ふさがり、")));

    heard().clear();
    type({Qt::Key_S});
    const std::vector<QString> state = newsHeard();
    QCOMPARE(state.size(), size_t(1));
    QVERIFY2(state[0].startsWith(QStringLiteral("残り136枚、取れる組")), qPrintable(state[0]));
    window->action(MenuItem::hints)->trigger();
    heard().clear();
    type({Qt::Key_S});
    int marked = 0;
    for (int p = 0; p < kTiles; ++p) marked += game.marked(p) ? 1 : 0;
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().contains(QStringLiteral("。ヒント%1枚。").arg(marked)));
}

// The dialogs' messages are their descriptions, which a screen reader reads
// when a dialog opens; the answers of the congratulations say what they do.
void BoardAccessibleTest::dialogsDescribeTheirMessages() {
    auto window = openListenedWindow();
    QString version;
    ModalAnswerer answerer([&](QWidget* dialog) {
        version = dialog->accessibleDescription();
        clickButton(dialog, "OK");
    });
    window->action(MenuItem::about)->trigger();
    QVERIFY(answerer.answered());
    QCOMPARE(version, QStringLiteral("全10000面、どの面も必ず解けます。"));
}

void BoardAccessibleTest::stalemateIsAnnouncedBeforeTheNotice() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    // The first game number that the simple player gets stuck in.
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 10000) picks = picksUntilStuck(numberedGame(++number));
    QVERIFY(!picks.empty());
    heard().clear();
    chooseGameNumber(*window, number);
    // The chosen game's news waits for the window to take the focus back
    // from the dialog; it is told before the first pick.
    const QString chosen = QStringLiteral("ゲーム%1番。").arg(number);
    QTRY_VERIFY(!newsHeard().empty() && newsHeard().back().startsWith(chosen));
    // And it ends with the deal's difficulty grade, 1 to 5.
    QVERIFY2(newsHeard().back().contains(QRegularExpression(QStringLiteral("難易度[1-5]。$"))),
             qPrintable(newsHeard().back()));

    QString toldBeforeTheNotice, boardBeforeTheNotice, noticeSays;
    ModalAnswerer answerer([&](QWidget* dialog) {
        if (!newsHeard().empty()) toldBeforeTheNotice = newsHeard().back();
        boardBeforeTheNotice = boardOf(*window)->text(QAccessible::Description);
        noticeSays = dialog->accessibleDescription();
        clickButton(dialog, "OK");
    });
    heard().clear();
    for (int p : picks) clickTile(*window, p);
    QVERIFY(answerer.answered());
    QVERIFY2(toldBeforeTheNotice.contains(QStringLiteral("手詰まりです。")),
             qPrintable(toldBeforeTheNotice));
    QVERIFY2(boardBeforeTheNotice.contains(QStringLiteral("手詰まりです。残り")),
             qPrintable(boardBeforeTheNotice));
    QVERIFY(boardBeforeTheNotice.contains(QStringLiteral("取れる組0")));
    QCOMPARE(noticeSays, QStringLiteral("もう取れません。Ｆ２キーで戻してください。"));
}

void BoardAccessibleTest::winAndDemonstrationAreTold() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    QAccessibleInterface* board = boardOf(*window);
    heard().clear();
    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(board->text(QAccessible::Description).endsWith(QStringLiteral("、正解例の表示中")));
    const QString next =
        tileName(window->game().board().kind[window->game().demonstrationPair().first]);
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().startsWith(QStringLiteral("正解例を表示します。次は") + next +
                                          QStringLiteral("の組。")));
    window->action(MenuItem::backToStart)->trigger();
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("正解例")));

    heard().clear();
    playSolution(*window);
    QVERIFY(window->game().replaying());
    QCOMPARE(board->childCount(), 0);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("すべて取りました。リプレイ中"));
    QVERIFY(!newsHeard().empty());
    QVERIFY(newsHeard().back().startsWith(
        QStringLiteral("すべて取りました。勝ちです。リプレイを始めます。")));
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
