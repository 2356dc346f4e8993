// The main window driven as a player drives it: mouse presses at pixel places
// on the board, menu commands and the F2/F3 keys, with the dialogs answered.
#include "window_driver.h"

#include "layout.h"

#include "dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// The mark a tile's face stands for: highlighted is the next pair in the
// demonstration, else the selection (the replay's too).
Mark markOf(const Game& game, Face face) {
    if (face == Face::plain) return Mark::none;
    if (face == Face::hinted) return Mark::hint;
    return game.demonstrating() ? Mark::nextPair : Mark::selected;
}

// The colour a correct drawing gives each device pixel of the board at a
// device pixel ratio: the topmost visible view whose picture, drawn at that
// ratio, is opaque there (the overlay above all), else the background.
QImage expectedBoard(const Game& game, qreal dpr) {
    const Artwork art;
    QImage board(BoardView::kSize * dpr, QImage::Format_RGB32);
    board.fill(backgroundColour(game));
    QPainter painter(&board);
    auto put = [&](Face face, int kind, int p) {
        const QImage& image = art.tile(face, kind - 1, markOf(game, face), {}, dpr);
        painter.drawImage(QPoint(qRound(tileLeft(p) * dpr), qRound(tileTop(p) * dpr)), image);
    };
    for (int p = 0; p < kTiles; ++p)
        if (game.views()[p].visible) put(game.views()[p].face, game.board().kind[p], p);
    if (const std::optional<Peek>& peek = game.peek()) put(peek->face, peek->kind, peek->position);
    return board;
}

// Compares the drawn board with the expected colours, device pixel for device
// pixel: the pictures are drawn at the ratio and copied, never resampled.
void checkDrawing(MainWindow& window) {
    const QImage image = window.board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = image.devicePixelRatio();
    const QImage expected = expectedBoard(window.game(), dpr);
    QCOMPARE(image.size(), BoardView::kSize * dpr);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (expected.pixel(x, y) != image.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("wrong colour at device pixel %1,%2 (ratio %3)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(dpr)));
}

int visibleTiles(const Game& game) {
    int n = 0;
    for (const TileView& view : game.views()) n += view.visible;
    return n;
}

int firstVisibleTile(const Game& game) {
    for (int p = 0; p < kTiles; ++p)
        if (game.views()[p].visible) return p;
    return -1;
}

// A tile of another kind than `kind` that is free on the full board.
int freeTileNotOfKind(const Game& game, int kind) {
    for (int p = 0; p < kTiles; ++p)
        if (game.board().kind[p] != kind && isFree(game.board(), p)) return p;
    return -1;
}

QString typedAnswer(MainWindow& window, const QString& typed, const QString& button) {
    ModalAnswerer answerer([&](QWidget* dialog) {
        QLineEdit* box = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(box, typed);
        clickButton(dialog, button);
    });
    window.action(MenuItem::chooseGame)->trigger();
    return answerer.title();
}

void clickBackground(MainWindow& window) {
    QTest::mouseClick(window.board(), Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function, and every row of one, plays in a fresh window.
    void init() { window_ = openWindow(); }
    void cleanup() { closeWindow(window_); }
    void opensCentredWithTheFirstDeal();
    void menuHasEveryEntryInOrder();
    void gameMenuRowsFollowTheGame();
    void drawsTheBoardInStackingOrder();
    void picksWithEveryButton_data();
    void picksWithEveryButton();
    void peeksWhileTheButtonIsHeld_data();
    void peeksWhileTheButtonIsHeld();
    void peekKeepsItsPictureAcrossANewDeal_data();
    void peekKeepsItsPictureAcrossANewDeal();
    void pressesReachTheDrawnEdgeOfATile();
    void doubleClickInPlayLeavesTheTileSelected();
    void backgroundPressesInPlayChangeNothing();
    void demonstrationTakesOnePairPerPress();
    void keysUndoAndToggleHints();
    void winReplayGatesGameCommandsButNotVersion();
    void gameMenuEntriesActNotUnderTheDisabledMenu();
    void chooseGameReadsTheBox_data();
    void chooseGameReadsTheBox();
    void chooseGameLeftWithoutOkChangesNothing_data();
    void chooseGameLeftWithoutOkChangesNothing();
    void stalemateShowsTheNoticeAndPlayGoesOn();
    void lossWarningShowsBesideTheMenuAndCtrlBGoesBack();

private:
    std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::opensCentredWithTheFirstDeal() {
    auto& window = window_;
    const Game& game = window->game();
    QVERIFY(game.gameNumber() >= 1 && game.gameNumber() <= 10000);
    QCOMPARE(window->windowTitle(), QStringLiteral("Kolvash #%1").arg(game.gameNumber()));
    QCOMPARE(game.remaining(), 136);
    QVERIFY(!window->action(MenuItem::backToStart)->isEnabled());
    QVERIFY(!window->action(MenuItem::undo)->isEnabled());

    // The client area below the menu bar is the board, 489 x 454, and the
    // window cannot be resized or maximised.
    QCOMPARE(window->board()->size(), QSize(489, 454));
    QCOMPARE(window->board()->y(), window->menuBar()->height());
    QCOMPARE(window->height(), window->menuBar()->height() + 454);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!window->windowIcon().isNull());

    const QRect screen = window->screen()->geometry();
    const QRect outer = window->frameGeometry();
    QVERIFY(std::abs(outer.center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(outer.center().y() - screen.center().y()) <= 1);
}

// The Game drop-down's rows as a player sees them: caption, shortcut and
// whether the row can be chosen ("-" for a separator); the drop-down itself
// first.
QStringList gameMenuRows(const MainWindow& window) {
    QAction* dropDown = window.menuBar()->actions()[0];
    QStringList rows{dropDown->isEnabled() ? "menu on" : "menu off"};
    for (QAction* a : dropDown->menu()->actions())
        rows << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + "|" + a->shortcut().toString() + "|" +
                                        (a->isEnabled() ? "on" : "off"));
    return rows;
}

void MainWindowTest::menuHasEveryEntryInOrder() {
    auto& window = window_;
    QStringList bar;
    for (QAction* a : window->menuBar()->actions()) bar << a->text();
    // The game's two entries first, where they always were; the added
    // commands after them.
    QCOMPARE(bar.mid(0, 3), QStringList({"ゲーム(&G)", "バージョン情報(&A)", "その他(&O)"}));
    QVERIFY(window->menuBar()->actions()[1]->menu() == nullptr);
    // Where the two entries lie and the drop-down's size, with the tests'
    // offscreen fonts: the same, pixel for pixel, as before the game added
    // any command of its own.
    QCOMPARE(window->menuBar()->actionGeometry(window->menuBar()->actions()[0]),
             QRect(6, 0, 64, 19));
    QCOMPARE(window->menuBar()->actionGeometry(window->menuBar()->actions()[1]),
             QRect(76, 0, 110, 19));
    QCOMPARE(window->menuBar()->actions()[0]->menu()->sizeHint(), QSize(172, 160));

    QStringList more;
    for (QAction* a : window->menuBar()->actions()[2]->menu()->actions())
        more << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
    QCOMPARE(more, QStringList({"一手進める(&F)|Ctrl+Y", "解ける所まで戻す(&B)|Ctrl+B",
                                "解けなくなったら知らせる(&W)|", "-", "成績(&S)...|"}));
}

// The Game drop-down row by row through a game: after the deal, after
// removals, after undo, in the demonstration and in the win replay.
void MainWindowTest::gameMenuRowsFollowTheGame() {
    auto& window = window_;
    const auto rows = [](const char* restart, const char* undo, const char* hints,
                         const char* hintCaption, const char* menu) {
        return QStringList{menu,
                           "新しいゲーム(&N)||on",
                           "ゲームの選択(&G)...||on",
                           "-",
                           QStringLiteral("最初に戻す(&R)||%1").arg(restart),
                           QStringLiteral("一手戻す(&U)|F2|%1").arg(undo),
                           QStringLiteral("%1|F3|%2").arg(hintCaption, hints),
                           "-",
                           "正解例の表示(&A)||on",
                           "-",
                           "Kolvashの終了(&X)||on"};
    };
    const char* show = "ヒントの表示(&H)";
    const char* hide = "ヒントを消す(&H)";
    QCOMPARE(gameMenuRows(*window), rows("off", "off", "on", show, "menu on"));
    const Game& game = window->game();
    // The first two pairs of the deal's clearing order.
    for (const int step : {kPairs - 1, kPairs - 2}) {
        clickTile(*window, game.deal().steps[step].first);
        clickTile(*window, game.deal().steps[step].second);
    }
    QCOMPARE(gameMenuRows(*window), rows("on", "on", "on", show, "menu on"));
    QTest::keyClick(window.get(), Qt::Key_F2);
    QCOMPARE(gameMenuRows(*window), rows("on", "on", "on", show, "menu on"));
    QTest::keyClick(window.get(), Qt::Key_F2);
    QCOMPARE(gameMenuRows(*window), rows("off", "off", "on", show, "menu on"));
    QTest::keyClick(window.get(), Qt::Key_F3);
    QCOMPARE(gameMenuRows(*window), rows("off", "off", "on", hide, "menu on"));
    window->action(MenuItem::demonstration)->trigger();
    QCOMPARE(gameMenuRows(*window), rows("on", "off", "off", hide, "menu on"));
    clickBackground(*window);
    QCOMPARE(gameMenuRows(*window), rows("on", "off", "off", hide, "menu on"));
    window->action(MenuItem::backToStart)->trigger();
    playSolution(*window);
    QVERIFY(game.replaying());
    QCOMPARE(gameMenuRows(*window), rows("on", "on", "on", hide, "menu off"));
}

void MainWindowTest::drawsTheBoardInStackingOrder() {
    auto& window = window_;
    checkDrawing(*window);
    // A selected tile, some removed pairs and the grey demonstration.
    const auto [a, b] = firstPair(window->game());
    clickTile(*window, a);
    clickTile(*window, b);
    clickTile(*window, window->game().deal().steps[66].first);
    checkDrawing(*window);
    window->action(MenuItem::demonstration)->trigger();
    checkDrawing(*window);
}

void MainWindowTest::picksWithEveryButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void MainWindowTest::picksWithEveryButton() {
    QFETCH(Qt::MouseButton, button);
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);

    clickTile(*window, a, button);
    QCOMPARE(game.selected().value_or(-1), a);
    QCOMPARE(game.views()[a].face, Face::highlighted);
    clickTile(*window, a, button); // deselect
    QVERIFY(!game.selected());
    QCOMPARE(game.views()[a].face, Face::plain);

    clickTile(*window, a, button);
    const int other = freeTileNotOfKind(game, game.board().kind[a]);
    clickTile(*window, other, button); // another kind: ignored
    QCOMPARE(game.selected().value_or(-1), a);
    clickTile(*window, b, button); // the pair
    QCOMPARE(game.remaining(), 134);
    QVERIFY(!game.views()[a].visible && !game.views()[b].visible);
    QVERIFY(window->action(MenuItem::undo)->isEnabled());
    QVERIFY(window->action(MenuItem::backToStart)->isEnabled());
}

// Which tile is pressed: found on the full board by what lies on it.
enum class PeekCase { layer1UnderOne, layer1UnderTwo, wedgedWithNothingOn };
Q_DECLARE_METATYPE(PeekCase)

static int peekTile(const Game& game, PeekCase kind) {
    for (int p = 0; p < kTiles; ++p) {
        const int n = coverCount(game.board(), p);
        const bool blocked = !isFree(game.board(), p);
        const bool wanted = (kind == PeekCase::layer1UnderOne && p < 48 && n == 1) ||
                            (kind == PeekCase::layer1UnderTwo && p < 48 && n == 2) ||
                            (kind == PeekCase::wedgedWithNothingOn && n == 0 && blocked);
        if (wanted && uncoveredPoint(game, p)) return p;
    }
    return -1;
}

void MainWindowTest::peeksWhileTheButtonIsHeld_data() {
    QTest::addColumn<PeekCase>("tile");
    QTest::addColumn<bool>("shown");
    QTest::newRow("layer 1 under one tile") << PeekCase::layer1UnderOne << true;
    QTest::newRow("layer 1 under two tiles") << PeekCase::layer1UnderTwo << false;
    QTest::newRow("blocked at both sides, nothing on it") << PeekCase::wedgedWithNothingOn << false;
}

void MainWindowTest::peeksWhileTheButtonIsHeld() {
    QFETCH(PeekCase, tile);
    QFETCH(bool, shown);
    auto& window = window_;
    const Game& game = window->game();
    const int p = peekTile(game, tile);
    QVERIFY(p >= 0);
    // A selection stays through a peek.
    const int selected = firstPair(game).first;
    clickTile(*window, selected);

    QTest::mousePress(window->board(), Qt::LeftButton, {}, clickPoint(game, p));
    QCOMPARE(game.peek().has_value(), shown);
    if (shown) {
        QCOMPARE(game.peek()->position, p);
        checkDrawing(*window);
    }
    // Released elsewhere, over the background.
    QTest::mouseRelease(window->board(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!game.peek().has_value());
    QCOMPARE(game.selected().value_or(-1), selected);
    checkDrawing(*window);
}

void MainWindowTest::peekKeepsItsPictureAcrossANewDeal_data() {
    QTest::addColumn<bool>("chosen");
    QTest::newRow("game 2 chosen") << true;
    QTest::newRow("a new game by the menu's keys") << false;
}

// Game 1's tile 0 lies under one tile; while the button holds its peek, a new
// deal comes by keys. The peek goes on showing game 1's tile until the release.
void MainWindowTest::peekKeepsItsPictureAcrossANewDeal() {
    QFETCH(bool, chosen);
    auto& window = window_;
    const Game& game = window->game();
    typedAnswer(*window, "1", "ＯＫ");
    // The offscreen platform hands the activation back to no window when a
    // dialog closes; the menu's keys need it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const int kindInGame1 = game.board().kind[0];
    QTest::mousePress(window->board(), Qt::LeftButton, {}, clickPoint(game, 0));
    QVERIFY(game.peek());

    if (chosen) {
        typedAnswer(*window, "2", "ＯＫ");
        QCOMPARE(game.gameNumber(), 2);
    } else {
        QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QVERIFY(game.board().kind[0] != kindInGame1 || !chosen);
    QVERIFY(game.peek());
    QCOMPARE(game.peek()->position, 0);
    QCOMPARE(game.peek()->kind, kindInGame1);
    checkDrawing(*window);
    QTest::mouseRelease(window->board(), Qt::LeftButton, {}, clickPoint(game, 0));
    QVERIFY(!game.peek());
    checkDrawing(*window);
}

// A press anywhere on a tile's drawn picture goes to the tile, its 8-pixel
// edge included, and the first pixel beyond the picture is not the tile's:
// the top tile (free, nothing drawn over it) pressed on the last drawn pixel
// of its right edge and of its bottom edge.
void MainWindowTest::pressesReachTheDrawnEdgeOfATile() {
    auto& window = window_;
    const Game& game = window->game();
    const int p = kTiles - 1;
    const Artwork art;
    const QImage& picture = art.tile(Face::plain, game.board().kind[p] - 1);
    const QRect rect = pictureRect(p);
    QCOMPARE(picture.size(), rect.size());
    auto drawn = [&](QPoint at) { return picture.pixelColor(at - rect.topLeft()).alpha() == 255; };
    QPoint right(rect.right(), rect.center().y()), bottom(rect.center().x(), rect.bottom());
    while (!drawn(right)) right.rx()--;
    while (!drawn(bottom)) bottom.ry()--;
    QVERIFY(right.x() > rect.left() + kCellWidth && bottom.y() > rect.top() + kCellHeight);

    QTest::mouseClick(window->board(), Qt::LeftButton, {}, right);
    QCOMPARE(game.selected().value_or(-1), p);
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, bottom);
    QVERIFY(!game.selected());
    for (const QPoint beyond : {right + QPoint(rect.right() + 1 - right.x(), 0),
                                bottom + QPoint(0, rect.bottom() + 1 - bottom.y())})
        QVERIFY(window->board()->tileAt(beyond) != p);
}

void MainWindowTest::doubleClickInPlayLeavesTheTileSelected() {
    auto& window = window_;
    const Game& game = window->game();
    const int a = firstPair(game).first;
    doubleClick(window->board(), Qt::LeftButton, clickPoint(game, a));
    QCOMPARE(game.selected().value_or(-1), a);
}

void MainWindowTest::backgroundPressesInPlayChangeNothing() {
    auto& window = window_;
    const Game& game = window->game();
    const int a = firstPair(game).first;
    clickTile(*window, a);
    clickBackground(*window);
    doubleClick(window->board(), Qt::RightButton, QPoint(480, 440));
    QCOMPARE(game.selected().value_or(-1), a);
    QCOMPARE(game.remaining(), 136);
}

void MainWindowTest::demonstrationTakesOnePairPerPress() {
    auto& window = window_;
    const Game& game = window->game();
    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(game.demonstrating());
    QCOMPARE(backgroundColour(game), QColor(128, 128, 128));

    // A press on any tile takes the highlighted pair, not the pressed tile.
    // Tile 0 lies under tile 48 in every deal, so the first pair, free on the
    // full board, never holds it.
    const int anyTile = 0;
    clickTile(*window, anyTile);
    QCOMPARE(game.remaining(), 134);
    QVERIFY(game.views()[anyTile].visible);
    // Each of the two presses of a double click takes a pair, on a tile or
    // on the background.
    doubleClick(window->board(), Qt::LeftButton, clickPoint(game, game.demonstrationPair().first));
    QCOMPARE(game.remaining(), 130);
    doubleClick(window->board(), Qt::MiddleButton, QPoint(5, 5));
    QCOMPARE(game.remaining(), 126);
    while (game.remaining() > 0) clickBackground(*window);
    clickBackground(*window); // on the empty board: nothing
    QCOMPARE(game.remaining(), 0);
    QVERIFY(!game.replaying());
    QCOMPARE(backgroundColour(game), QColor(128, 128, 128));
}

void MainWindowTest::keysUndoAndToggleHints() {
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    clickTile(*window, a);
    clickTile(*window, b);
    QTest::keyClick(window.get(), Qt::Key_F2);
    QCOMPARE(game.remaining(), 136);
    QVERIFY(!window->action(MenuItem::undo)->isEnabled());
    // Ctrl+Y takes the pair again, once.
    QVERIFY(window->action(MenuItem::redo)->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(game.remaining(), 134);
    QCOMPARE(game.lastRemoved(), (Step{int16_t(a), int16_t(b)}));
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(game.remaining(), 134);
    QVERIFY(!window->action(MenuItem::redo)->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_F2);

    QTest::keyClick(window.get(), Qt::Key_F3);
    QVERIFY(game.hintsShown());
    QCOMPARE(window->action(MenuItem::hints)->text(), QStringLiteral("ヒントを消す(&H)"));
    QTest::keyClick(window.get(), Qt::Key_F3);
    QVERIFY(!game.hintsShown());
    QCOMPARE(window->action(MenuItem::hints)->text(), QStringLiteral("ヒントの表示(&H)"));

    // In the demonstration both entries are disabled and so are their keys.
    window->action(MenuItem::demonstration)->trigger();
    clickBackground(*window);
    QTest::keyClick(window.get(), Qt::Key_F2);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F3);
    QCOMPARE(game.remaining(), 134);
    QVERIFY(!game.hintsShown());
}

void MainWindowTest::winReplayGatesGameCommandsButNotVersion() {
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    clickTile(*window, a);
    clickTile(*window, b);
    QTest::keyClick(window.get(), Qt::Key_F3); // hints on, undo enabled
    playSolution(*window);
    QVERIFY(game.replaying());
    QVERIFY(!window->action(MenuItem::gameMenu)->isEnabled());
    QVERIFY(window->action(MenuItem::undo)->isEnabled()); // the entry itself, not its drop-down

    // Neither key acts: undo would hide the shown tiles again, hints would
    // switch off. Presses on the replayed tiles do nothing either.
    QTest::qWait(400);
    const int shown = visibleTiles(game);
    QVERIFY(shown > 0);
    QTest::keyClick(window.get(), Qt::Key_F2);
    QTest::keyClick(window.get(), Qt::Key_F3);
    clickTile(*window, firstVisibleTile(game));
    QVERIFY(game.hintsShown());
    QVERIFY(visibleTiles(game) >= shown);
    QCOMPARE(game.remaining(), 0);
    QVERIFY(!game.selected());
    QVERIFY(game.replaying());

    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, "OK"); });
    window->action(MenuItem::about)->trigger();
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.title(), QStringLiteral(" バージョン情報"));
}

// The Game menu's entries stay enabled under the disabled drop-down; run
// directly (as a stray shortcut or an accessibility tool may), they still do
// nothing while the replay runs.
void MainWindowTest::gameMenuEntriesActNotUnderTheDisabledMenu() {
    auto& window = window_;
    const Game& game = window->game();
    QTest::keyClick(window.get(), Qt::Key_F3);
    playSolution(*window);
    QVERIFY(game.replaying());
    const int number = game.gameNumber();
    // Should a dialog open all the same, it is closed and the test fails.
    ModalAnswerer answerer([](QWidget* dialog) { dialog->close(); });
    for (MenuItem item : {MenuItem::newGame, MenuItem::chooseGame, MenuItem::backToStart,
                          MenuItem::undo, MenuItem::redo, MenuItem::hints, MenuItem::demonstration,
                          MenuItem::quit, MenuItem::records}) {
        if (item != MenuItem::redo) QVERIFY(window->action(item)->isEnabled());
        window->action(item)->trigger();
    }
    QVERIFY(!answerer.answered());
    QVERIFY(!window->ended());
    QVERIFY(game.replaying());
    QCOMPARE(game.gameNumber(), number);
    QVERIFY(game.hintsShown());
    QCOMPARE(game.remaining(), 0);
}

void MainWindowTest::chooseGameReadsTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("dealt"); // 0: the current number again
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("10000") << "10000" << 10000;
    QTest::newRow("1.9") << "1.9" << 1;
    QTest::newRow("blanks before") << "  42" << 42;
    QTest::newRow("letters after") << "42abc" << 42;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("0.5") << "0.5" << 0;
    QTest::newRow("-3") << "-3" << 0;
    QTest::newRow("10000.5") << "10000.5" << 0;
    QTest::newRow("10001") << "10001" << 0;
    QTest::newRow("100 digits") << QString(100, '7') << 0;
    QTest::newRow("100 digits, minus") << "-" + QString(100, '7') << 0;
}

void MainWindowTest::chooseGameReadsTheBox() {
    QFETCH(QString, typed);
    QFETCH(int, dealt);
    auto& window = window_;
    const Game& game = window->game();
    QCOMPARE(typedAnswer(*window, "5000", "ＯＫ"), QStringLiteral("ゲームの選択"));
    QCOMPARE(game.gameNumber(), 5000);
    const auto [a, b] = firstPair(game);
    clickTile(*window, a);
    clickTile(*window, b);

    typedAnswer(*window, typed, "ＯＫ");
    const int expected = dealt == 0 ? 5000 : dealt;
    QCOMPARE(game.gameNumber(), expected);
    QCOMPARE(window->windowTitle(), QStringLiteral("Kolvash #%1").arg(expected));
    QCOMPARE(game.remaining(), 136); // dealt again from its start
}

void MainWindowTest::chooseGameLeftWithoutOkChangesNothing_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("escape, then cancel") << "escape";
    QTest::newRow("close button") << "close";
}

void MainWindowTest::chooseGameLeftWithoutOkChangesNothing() {
    QFETCH(QString, way);
    auto& window = window_;
    const Game& game = window->game();
    const int number = game.gameNumber();
    const auto [a, b] = firstPair(game);
    clickTile(*window, a);
    clickTile(*window, b);
    window->action(MenuItem::demonstration)->trigger();
    clickBackground(*window);

    bool stayedOpen = true;
    ModalAnswerer answerer([&](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), "17");
        if (way == "escape") {
            QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Escape);
            stayedOpen = dialog->isVisible();
        }
        if (way == "close")
            dialog->close();
        else
            clickButton(dialog, "キャンセル");
    });
    window->action(MenuItem::chooseGame)->trigger();
    // Back in the event loop, as after any menu command: a closed dialog is
    // destroyed there, a hidden one kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window->findChild<GameNumberDialog*>() == nullptr, way == "close");
    QVERIFY(answerer.answered());
    QVERIFY(stayedOpen);
    QCOMPARE(game.gameNumber(), number);
    QCOMPARE(game.remaining(), 134);
    QVERIFY(game.demonstrating());

    // The dialog opens again afterwards, with an empty box.
    QString boxText = "not asked";
    ModalAnswerer again([&](QWidget* dialog) {
        boxText = dialog->findChild<QLineEdit*>()->text();
        clickButton(dialog, "キャンセル");
    });
    window->action(MenuItem::chooseGame)->trigger();
    QCOMPARE(boxText, QString());
}

namespace {

// The free pair of lowest positions, as a simple-minded player takes it.
std::pair<int, int> lowestFreePair(const Board& board) {
    auto takeable = [&](int p) { return board.present[p] && isFree(board, p); };
    for (int p = 0; p < kTiles; ++p)
        for (int q = p + 1; takeable(p) && q < kTiles; ++q)
            if (takeable(q) && board.kind[q] == board.kind[p]) return {p, q};
    return {-1, -1};
}

// The picks of that player on a copy of the game, up to the removal that
// leaves it stuck; empty when it clears the board instead.
std::vector<int> picksToStalemate(Game game) {
    std::vector<int> picks;
    while (game.remaining() > 0) {
        const auto [p, q] = lowestFreePair(game.board());
        picks.insert(picks.end(), {p, q});
        game.pick(p);
        if (game.pick(q) == Notice::stalemate) return picks;
    }
    return {};
}

} // namespace

// The window plays the picks that leave the game stuck: it must show the
// notice and afterwards take the undo the notice asks for.
void MainWindowTest::stalemateShowsTheNoticeAndPlayGoesOn() {
    auto& window = window_;
    // The first game number that the simple player gets stuck in.
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 10000) picks = picksToStalemate(numberedGame(++number));
    QVERIFY(!picks.empty());
    chooseGameNumber(*window, number);

    QPoint noticeAt;
    ModalAnswerer answerer([&noticeAt](QWidget* dialog) {
        noticeAt = dialog->pos();
        clickButton(dialog, "OK");
    });
    for (int p : picks) clickTile(*window, p);
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.title(), QStringLiteral("手詰まり"));
    // The notice opens 150 px right of and 307 px below the window's corner.
    QCOMPARE(noticeAt, window->pos() + QPoint(150, 307));
    const int left = window->game().remaining();
    QCOMPARE(left, 136 - static_cast<int>(picks.size()));
    QVERIFY(window->action(MenuItem::undo)->isEnabled());
    // Qt's offscreen platform does not hand the activation back to the
    // window when a dialog closes, as a desktop does; the keys need it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    QCOMPARE(window->game().remaining(), left + 2);
}

namespace {

// Picks of the simple player on a copy of the game up to the removal that
// loses the deal; empty when none does.
std::vector<int> picksToLoss(Game game) {
    std::vector<int> picks;
    while (game.remaining() > 0 && !game.lossShown()) {
        const auto [p, q] = lowestFreePair(game.board());
        if (p < 0) return {};
        picks.insert(picks.end(), {p, q});
        game.pick(p);
        if (game.pick(q) == Notice::stalemate) game.stalemateClosed();
    }
    return game.lossShown() ? picks : std::vector<int>{};
}

} // namespace

void MainWindowTest::lossWarningShowsBesideTheMenuAndCtrlBGoesBack() {
    auto& window = window_;
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 100) picks = picksToLoss(numberedGame(++number));
    QVERIFY(!picks.empty());
    chooseGameNumber(*window, number);
    // The line is made when it first shows.
    const auto lineHidden = [&window] {
        const auto* line = window->findChild<QLabel*>(QStringLiteral("lossLine"));
        return !line || line->isHidden();
    };
    // Any stalemate on the way is answered.
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, "OK"); });
    for (size_t i = 0; i < picks.size(); ++i) {
        QVERIFY(lineHidden());
        clickTile(*window, picks[i]);
    }
    auto* line = window->findChild<QLabel*>(QStringLiteral("lossLine"));
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("もう解けません（Ctrl+B で戻す）"));
    // On the menu bar, clear of its entries and of the board.
    const QRect onWindow(line->mapTo(window.get(), QPoint()), line->size());
    QVERIFY(onWindow.bottom() < window->board()->y());
    for (QAction* a : window->menuBar()->actions())
        QVERIFY(!window->menuBar()->actionGeometry(a).intersects(line->geometry()));
    QVERIFY(window->action(MenuItem::backToClearable)->isEnabled());
    const int left = window->game().remaining();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(window->game().remaining(), left + 2);
    QVERIFY(line->isHidden());
    QVERIFY(!window->action(MenuItem::backToClearable)->isEnabled());
    // Switched off, the same move says nothing.
    window->action(MenuItem::lossWarning)->trigger();
    QVERIFY(!window->action(MenuItem::lossWarning)->isChecked());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->game().remaining(), left);
    QVERIFY(line->isHidden());
    window->action(MenuItem::lossWarning)->trigger();
    QVERIFY(line->isVisible());
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
