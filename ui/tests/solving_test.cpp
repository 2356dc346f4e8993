// The window with its solver on a thread of its own: the loss warning and its
// news follow the answer, a move that takes the asked board away drops it,
// and the clearing key goes where the search says once it has answered.
#include "keyboard_driver.h"
#include "window_driver.h"

#include "board_keyboard.h"
#include "dialogs.h"
#include "solving.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

std::vector<QString>& newsHeard() {
    static std::vector<QString> news;
    return news;
}

// The news as a screen reader hears it: an announcement from Qt 6.8 on, a
// paragraph that takes the focus before.
void listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        newsHeard().push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
    if (event->type() == QAccessible::Focus && iface->role() == QAccessible::Paragraph)
        newsHeard().push_back(iface->text(QAccessible::Name));
#endif
}

bool takeable(const Board& board, int p, int q) {
    return board.present[p] && board.present[q] && board.kind[p] == board.kind[q] &&
           isFree(board, p) && isFree(board, q);
}

// The pairs of a player who takes the free pair of lowest positions, to the
// one that loses the deal, as a game deciding within its moves finds it;
// empty when that player never loses it.
std::vector<Step> pairsToLoss(int number) {
    Game game = numberedGame(number);
    std::vector<Step> pairs;
    while (!game.lossShown() && game.remaining() > 0) {
        std::optional<Step> lowest;
        for (int p = 0; p < kTiles && !lowest; ++p)
            for (int q = p + 1; q < kTiles && !lowest; ++q)
                if (takeable(game.board(), p, q))
                    lowest = Step{static_cast<int16_t>(p), static_cast<int16_t>(q)};
        if (!lowest) return {};
        pairs.push_back(*lowest);
        game.pick(lowest->first);
        if (game.pick(lowest->second) == Notice::stalemate) game.stalemateClosed();
    }
    return game.lossShown() ? pairs : std::vector<Step>{};
}

} // namespace

class SolvingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { closeWindow(window_); }
    void warningAndItsNewsFollowTheAnswer();
    void anAnswerForAnUndoneBoardIsDropped();
    void clearingKeyGoesWhenTheSearchAnswers();

private:
    // The window on a deal that the simple player loses, its pairs to the
    // loss in `pairs_`.
    void dealALosingGame();
    // The pairs before the losing one, each answered, and the losing pair's
    // first tile.
    void toTheLosingPick();
    QLabel* lossLine() const { return &window_->lossLine(); }

    std::unique_ptr<MainWindow> window_;
    std::vector<Step> pairs_;
};

void SolvingTest::initTestCase() {
    QVERIFY(assistiveTechnologyReady());
    QAccessible::installUpdateHandler(listen);
}

void SolvingTest::init() {
    window_ = openActiveWindow();
    window_->solveApart();
}

void SolvingTest::dealALosingGame() {
    int number = 0;
    pairs_.clear();
    while (pairs_.empty() && number < 100) pairs_ = pairsToLoss(++number);
    QVERIFY(!pairs_.empty());
    chooseGameNumber(*window_, number);
}

void SolvingTest::toTheLosingPick() {
    for (size_t i = 0; i + 1 < pairs_.size(); ++i) {
        clickTile(*window_, pairs_[i].first);
        clickTile(*window_, pairs_[i].second);
    }
    QTRY_VERIFY(!window_->game().question());
    clickTile(*window_, pairs_.back().first);
}

void SolvingTest::warningAndItsNewsFollowTheAnswer() {
    dealALosingGame();
    // Any stalemate on the way is answered.
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, QStringLiteral("OK")); });
    toTheLosingPick();
    newsHeard().clear();
    clickTile(*window_, pairs_.back().second);
    // The move is over before the answer is in.
    QVERIFY(window_->game().question());
    QVERIFY(lossLine()->isHidden());
    QTRY_VERIFY(lossLine()->isVisible());
    QVERIFY(window_->action(MenuItem::backToClearable)->isEnabled());
    QCOMPARE(window_->game().lostAfter(), static_cast<int>(pairs_.size()) - 1);
    if (QAccessible::isActive()) {
        // The pair's news waits for the answer and tells the loss, once.
        QCOMPARE(newsHeard().size(), size_t(1));
        QVERIFY2(newsHeard()[0].contains(QStringLiteral("の組を取りました。もう解けません。残り")),
                 qPrintable(newsHeard()[0]));
    }
    type({Qt::Key_B, Qt::ControlModifier});
    QVERIFY(lossLine()->isHidden());
    QCOMPARE(window_->game().remaining(), kTiles - 2 * (static_cast<int>(pairs_.size()) - 1));
}

void SolvingTest::anAnswerForAnUndoneBoardIsDropped() {
    dealALosingGame();
    // Any stalemate on the way is answered.
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, QStringLiteral("OK")); });
    toTheLosingPick();
    clickTile(*window_, pairs_.back().second);
    QVERIFY(window_->game().question());
    window_->action(MenuItem::undo)->trigger();
    QVERIFY(!window_->game().question());
    // Whatever the search was at, its answer never comes.
    QTest::qWait(300);
    QVERIFY(lossLine()->isHidden());
    QVERIFY(!window_->game().lossShown());
    // The pair again: asked again, and told.
    window_->action(MenuItem::redo)->trigger();
    QTRY_VERIFY(lossLine()->isVisible());
}

void SolvingTest::clearingKeyGoesWhenTheSearchAnswers() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    chooseGameNumber(*window_, 5);
    const Guide expected = clearingGuide(window_->game().board(), kNoTile);
    QVERIFY(expected.tile != kNoTile);
    type({Qt::Key_C});
    QTRY_VERIFY(!window_->board()->keyboard().guideAwaited());
    QCOMPARE(cursorOf(*window_), expected.tile);
    // An answer for a board that changed meanwhile moves nothing.
    const auto [p, q] = firstPair(window_->game());
    clickTile(*window_, p);
    type({Qt::Key_C});
    const int before = cursorOf(*window_);
    clickTile(*window_, p);
    QTRY_VERIFY(!window_->board()->keyboard().guideAwaited());
    QCOMPARE(cursorOf(*window_), before);
    (void)q;
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    SolvingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "solving_test.moc"
