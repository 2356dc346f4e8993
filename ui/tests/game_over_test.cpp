// The end of a won game: the win replay, the congratulations and its three
// ways out. "いいえ" ends the program, so it runs last.
#include "window_driver.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// Wins the window's game and answers the congratulations with `answer`.
// The replay timer is sped up; its ticks are what the test waits for.
QString winAndAnswer(MainWindow& window, const std::function<void(QWidget*)>& answer) {
    window.findChild<QTimer*>("replayTimer")->setInterval(1);
    ModalAnswerer answerer(answer);
    playSolution(window);
    if (!QTest::qWaitFor([&] { return answerer.answered(); }, 10000)) return {};
    return answerer.title();
}

} // namespace

class GameOverTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function, and every row of one, plays in a fresh window.
    void init() { window_ = openWindow(); }
    void cleanup() { closeWindow(window_); }
    void playAgainDealsANewGame_data();
    void playAgainDealsANewGame();
    void noEndsTheProgramAtOnce();

private:
    std::unique_ptr<MainWindow> window_;
};

void GameOverTest::playAgainDealsANewGame_data() {
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("はい") << false;
    QTest::newRow("close button") << true;
}

void GameOverTest::playAgainDealsANewGame() {
    QFETCH(bool, closeButton);
    auto& window = window_;
    const Game& game = window->game();
    bool replayedInFull = false;
    const QString title = winAndAnswer(*window, [&](QWidget* dialog) {
        replayedInFull =
            !game.replaying() && std::all_of(game.views().begin(), game.views().end(),
                                             [](const TileView& view) { return view.visible; });
        if (closeButton)
            dialog->close();
        else
            clickButton(dialog, "はい");
    });
    QCOMPARE(title, QStringLiteral("おめでとう"));
    QVERIFY(replayedInFull);
    // A new deal: full board, plain faces, every view and the Game menu enabled.
    QCOMPARE(game.remaining(), 136);
    QVERIFY(!game.replaying());
    QVERIFY(window->action(MenuItem::gameMenu)->isEnabled());
    QVERIFY(!window->action(MenuItem::undo)->isEnabled());
    for (const TileView& view : game.views()) {
        QVERIFY(view.visible && view.enabled);
        QCOMPARE(view.face, Face::plain);
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("Kolvash #%1").arg(game.gameNumber()));
    // The board takes presses again.
    clickTile(*window, game.deal().steps[67].first);
    QVERIFY(game.selected());
}

void GameOverTest::noEndsTheProgramAtOnce() {
    auto& window = window_;
    const Game& game = window->game();
    const int number = game.gameNumber();
    const QString title =
        winAndAnswer(*window, [](QWidget* dialog) { clickButton(dialog, "いいえ"); });
    QCOMPARE(title, QStringLiteral("おめでとう"));
    QVERIFY(window->ended());
    // Nothing after the dialog ran: no new deal, the replayed board stands.
    QCOMPARE(game.gameNumber(), number);
    QVERIFY(!window->action(MenuItem::gameMenu)->isEnabled());
    QCOMPARE(game.views()[0].face, Face::highlighted);
    QVERIFY(!game.replaying());
    // Menu commands and presses no longer reach the game.
    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(!game.demonstrating());
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    GameOverTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "game_over_test.moc"
