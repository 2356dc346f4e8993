// The board played with the keyboard alone. CTest runs this twice: in an
// accessibility session (accessibility_session.py), where assistive
// technology is active and every test but the last runs, and on the offscreen
// platform without it, where only the last one does.
#include "keyboard_driver.h"
#include "window_driver.h"

#include "board_facts.h"
#include "board_keyboard.h"
#include "layout.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

int freeTileNotOfKind(const Game& game, int kind) {
    for (int p = 0; p < kTiles; ++p) {
        const TileFacts facts = tileFacts(game, p);
        if (facts.free && facts.kind != kind) return p;
    }
    return -1;
}

// A tile of layer 1 under one tile: a press on it peeks.
int peekableTile(const Game& game) {
    for (int p = 0; p < 48; ++p)
        if (coverCount(game.board(), p) == 1) return p;
    return -1;
}

// A held key as the window system repeats it: release and press again, both
// marked as repeats.
void repeat(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(focus, &release);
    QApplication::sendEvent(focus, &press);
}

QImage grabBoard(MainWindow& window) {
    return window.board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The cursor's frame around tile p's face, in the middle of each side: a
// black line along the face's outline, three pixels of yellow outside it,
// then two of black.
bool frameDrawnAround(const QImage& board, int p) {
    const QRect face = faceRect(p);
    const QPoint middle = face.center();
    struct Side {
        QPoint edge;
        QPoint outward;
    };
    const Side sides[] = {{{face.left(), middle.y()}, {-1, 0}},
                          {{face.right(), middle.y()}, {1, 0}},
                          {{middle.x(), face.top()}, {0, -1}},
                          {{middle.x(), face.bottom()}, {0, 1}}};
    for (const Side& side : sides) {
        for (int step = 1; step <= 6; ++step) {
            const bool yellow = step >= 2 && step <= 4;
            const QRgb expected = yellow ? qRgb(255, 214, 0) : qRgb(0, 0, 0);
            if (board.pixel(side.edge + side.outward * step) != expected) return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QList<QKeyCombination>)

class BoardKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function, and every row of one, plays in a fresh window.
    // A fixed deal (game 5 unless a test chooses another), not the random
    // first one.
    void init() {
        window_ = openActiveWindow();
        chooseGameNumber(*window_, 5);
    }
    void cleanup() { closeWindow(window_); }
    void initTestCase();
    void cursorMoves_data();
    void cursorMoves();
    void spaceAndEnterPickLikeTheMouse();
    void cursorLeavesATileThatGoesAway();
    void peekShowsWhileTheKeyIsHeld();
    void peekGoesWithTheFocus_data();
    void peekGoesWithTheFocus();
    void heldKeyPressesOnce();
    void demonstrationTakesAPairPerKeyPress();
    void frameShowsAfterAKeyAndGoesOnAMousePress();
    void frameShowsOnEveryFaceAndBackground();
    void menuKeysStayTheMenus();
    void jumpKeysGoToFreeTilesAndPartners();
    void playsADealToTheWinWithKeysAlone();
    void keysDoNothingWithoutAssistiveTechnology();

private:
    std::unique_ptr<MainWindow> window_;
};

void BoardKeyboardTest::initTestCase() {
    QVERIFY(assistiveTechnologyReady());
}

void BoardKeyboardTest::cursorMoves_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("expected");
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return QKeyCombination(m, k);
    };
    using Keys = QList<QKeyCombination>;
    QTest::newRow("the first key goes to the first tile") << Keys{key(Qt::Key_Right)} << 0;
    QTest::newRow("Home") << Keys{key(Qt::Key_End), key(Qt::Key_Home)} << 0;
    QTest::newRow("End") << Keys{key(Qt::Key_End)} << 135;
    QTest::newRow("Right") << Keys{key(Qt::Key_Home), key(Qt::Key_Right)} << 1;
    QTest::newRow("Right on the number pad")
        << Keys{key(Qt::Key_Home), key(Qt::Key_Right, Qt::KeypadModifier)} << 1;
    QTest::newRow("Down") << Keys{key(Qt::Key_Home), key(Qt::Key_Down)} << 8;
    QTest::newRow("Up in the top row stays") << Keys{key(Qt::Key_Home), key(Qt::Key_Up)} << 0;
    QTest::newRow("Left in the top layer") << Keys{key(Qt::Key_End), key(Qt::Key_Left)} << 134;
    QTest::newRow("Page Up") << Keys{key(Qt::Key_Home), key(Qt::Key_PageUp)} << 48;
    QTest::newRow("Shift+Up") << Keys{key(Qt::Key_Home), key(Qt::Key_Up, Qt::ShiftModifier)} << 48;
    QTest::newRow("Page Down") << Keys{key(Qt::Key_Home), key(Qt::Key_PageUp),
                                       key(Qt::Key_PageDown)}
                               << 0;
    QTest::newRow("Shift+Down") << Keys{key(Qt::Key_End), key(Qt::Key_Down, Qt::ShiftModifier)}
                                << 131;
    QTest::newRow("Ctrl+Right is not the board's")
        << Keys{key(Qt::Key_Home), key(Qt::Key_Right, Qt::ControlModifier)} << 0;
}

void BoardKeyboardTest::cursorMoves() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, expected);
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    QCOMPARE(QApplication::focusWidget(), window->board());
    QCOMPARE(cursorOf(*window), kNoTile);
    for (QKeyCombination k : keys) type({k.key(), k.keyboardModifiers()});
    QCOMPARE(cursorOf(*window), expected);
}

void BoardKeyboardTest::spaceAndEnterPickLikeTheMouse() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);

    QVERIFY(walkTo(*window, a));
    type({Qt::Key_Space});
    QVERIFY(game.selected());
    QCOMPARE(game.selected().value_or(-1), a);
    QCOMPARE(game.views()[a].face, Face::highlighted);
    type({Qt::Key_Return}); // deselect
    QVERIFY(!game.selected());
    type({Qt::Key_Enter, Qt::KeypadModifier}); // selected again
    QCOMPARE(game.selected().value_or(-1), a);

    // Another kind is ignored; a blocked tile is a peek at most.
    QVERIFY(pressByKeys(*window, freeTileNotOfKind(game, game.board().kind[a])));
    QVERIFY(pressByKeys(*window, 0));
    QCOMPARE(game.selected().value_or(-1), a);
    QVERIFY(game.selected());

    QVERIFY(pressByKeys(*window, b));
    QCOMPARE(game.remaining(), 134);
    QVERIFY(!game.views()[a].visible && !game.views()[b].visible);
    QVERIFY(window->action(MenuItem::undo)->isEnabled());
}

void BoardKeyboardTest::cursorLeavesATileThatGoesAway() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QVERIFY(pressByKeys(*window, a));
    QVERIFY(pressByKeys(*window, b));
    QCOMPARE(cursorOf(*window), nearestTile(shownTiles(game), b));
    QVERIFY(game.views()[cursorOf(*window)].visible);

    // Taken away with the mouse while the cursor stands on it.
    const int c = game.deal().steps[66].first;
    const int d = game.deal().steps[66].second;
    QVERIFY(walkTo(*window, d));
    clickTile(*window, c);
    clickTile(*window, d);
    QCOMPARE(game.remaining(), 132);
    QCOMPARE(cursorOf(*window), nearestTile(shownTiles(game), d));
    QVERIFY(cursorOf(*window) != d);

    // Back to start: every tile back, the cursor where it was.
    const int before = cursorOf(*window);
    window->action(MenuItem::backToStart)->trigger();
    QCOMPARE(cursorOf(*window), before);
}

void BoardKeyboardTest::peekShowsWhileTheKeyIsHeld() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const int p = peekableTile(game);
    QVERIFY(p >= 0);
    QVERIFY(walkTo(*window, p));
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QVERIFY(game.peek());
    QCOMPARE(game.peek()->position, p);
    repeat(Qt::Key_Space);
    repeat(Qt::Key_Space);
    QVERIFY(game.peek());
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QVERIFY(!game.peek());
}

void BoardKeyboardTest::peekGoesWithTheFocus_data() {
    QTest::addColumn<bool>("otherWindow");
    QTest::newRow("another window made active") << true;
    QTest::newRow("the board's focus cleared") << false;
}

// Space holds a peek; the focus goes before the key comes up, and its release
// goes elsewhere. The peek must not outlive the focus.
void BoardKeyboardTest::peekGoesWithTheFocus() {
    QFETCH(bool, otherWindow);
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const int p = peekableTile(game);
    QVERIFY(walkTo(*window, p));
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QVERIFY(game.peek());

    QWidget other;
    if (otherWindow) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        window->board()->clearFocus();
    }
    QTRY_VERIFY(!window->board()->hasFocus());
    QVERIFY(!game.peek());
    QCOMPARE(game.remaining(), 136);
    QVERIFY(!game.selected());
}

void BoardKeyboardTest::heldKeyPressesOnce() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const int a = firstPair(game).first;
    QVERIFY(walkTo(*window, a));
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    for (int i = 0; i < 3; ++i) repeat(Qt::Key_Space);
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QCOMPARE(game.selected().value_or(-1), a);
    QVERIFY(game.selected());
}

// Game 14, where tile 0 is one of the pair the second press takes: the tile
// pressed is one that the pair does not hold.
void BoardKeyboardTest::demonstrationTakesAPairPerKeyPress() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    chooseGameNumber(*window, 14);
    const Step second = game.deal().steps[kPairs - 2];
    QVERIFY(second.first == 0 || second.second == 0);
    window->action(MenuItem::demonstration)->trigger();
    type({Qt::Key_Space}); // no cursor yet: a press on the background
    QCOMPARE(game.remaining(), 134);
    const int other = second.first == 1 || second.second == 1 ? 2 : 1;
    QVERIFY(walkTo(*window, other));
    type({Qt::Key_Return}); // on a tile, not the pair's
    QCOMPARE(game.remaining(), 132);
    QVERIFY(!game.views()[0].visible);
    QVERIFY(game.views()[other].visible);
    QVERIFY(game.demonstrating());
}

void BoardKeyboardTest::frameShowsAfterAKeyAndGoesOnAMousePress() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const QImage untouched = grabBoard(*window);
    QVERIFY(!frameDrawnAround(untouched, 0));
    type({Qt::Key_Home});
    QVERIFY(window->board()->keyboard().frameShown());
    QVERIFY(frameDrawnAround(grabBoard(*window), 0));

    // A press on the background changes nothing in play but hides the frame.
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!window->board()->keyboard().frameShown());
    QCOMPARE(grabBoard(*window), untouched);
    // The next key shows it again, moved on.
    type({Qt::Key_Right});
    QVERIFY(frameDrawnAround(grabBoard(*window), 1));
}

// Plain, hint-marked and selected faces on green, and the grey of the
// demonstration: the frame is drawn above them all.
void BoardKeyboardTest::frameShowsOnEveryFaceAndBackground() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QVERIFY(walkTo(*window, 135));
    QVERIFY(frameDrawnAround(grabBoard(*window), 135));

    QTest::keyClick(window.get(), Qt::Key_F3);
    QVERIFY(game.marked(a));
    QVERIFY(walkTo(*window, a));
    QCOMPARE(game.views()[a].face, Face::hinted);
    QVERIFY(frameDrawnAround(grabBoard(*window), a));

    type({Qt::Key_Space});
    QCOMPARE(game.views()[a].face, Face::highlighted);
    QVERIFY(frameDrawnAround(grabBoard(*window), a));

    window->action(MenuItem::demonstration)->trigger();
    QCOMPARE(backgroundColour(game), QColor(128, 128, 128));
    QVERIFY(walkTo(*window, b));
    QVERIFY(frameDrawnAround(grabBoard(*window), b));
}

void BoardKeyboardTest::menuKeysStayTheMenus() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QVERIFY(pressByKeys(*window, a));
    QVERIFY(pressByKeys(*window, b));
    type({Qt::Key_F2});
    QCOMPARE(game.remaining(), 136);
    type({Qt::Key_F3});
    QVERIFY(game.hintsShown());

    // The version box by its access key, closed by Space on its button.
    ModalAnswerer answerer(
        [](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Space); });
    type({Qt::Key_A, Qt::AltModifier});
    QTRY_VERIFY(answerer.answered());
    QCOMPARE(answerer.title(), QStringLiteral(" バージョン情報"));
}

// On game 1 the free tiles in reading order begin 48 55 56 63 64 and end with
// the top tiles 134 135; of tile 64's kind, 80 and 135 lie free too.
void BoardKeyboardTest::jumpKeysGoToFreeTilesAndPartners() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    chooseGameNumber(*window, 1);
    QTRY_COMPARE(QApplication::focusWidget(), window->board());
    const Game& game = window->game();
    type({Qt::Key_F});
    QCOMPARE(cursorOf(*window), 48);
    QVERIFY(window->board()->keyboard().frameShown());
    type({Qt::Key_F, Qt::ShiftModifier});
    QCOMPARE(cursorOf(*window), 135);
    type({Qt::Key_F});
    QCOMPARE(cursorOf(*window), 48);
    type({Qt::Key_P}); // nothing selected
    QCOMPARE(cursorOf(*window), 48);
    QVERIFY(!game.selected());

    for (int i = 0; i < 4; ++i) type({Qt::Key_F});
    QCOMPARE(cursorOf(*window), 64);
    type({Qt::Key_Space});
    type({Qt::Key_P});
    QCOMPARE(cursorOf(*window), 80);
    type({Qt::Key_P});
    QCOMPARE(cursorOf(*window), 135);
    type({Qt::Key_Space});
    QCOMPARE(game.remaining(), 134);
    QVERIFY(!game.views()[64].visible && !game.views()[135].visible);
}

// The whole deal by keys, the congratulations answered by Space on its
// focused button: a new deal follows.
void BoardKeyboardTest::playsADealToTheWinWithKeysAlone() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    window->findChild<QTimer*>("replayTimer")->setInterval(1);
    ModalAnswerer answerer(
        [](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Space); });
    QVERIFY(playSolutionByKeys(*window));
    QVERIFY(window->game().replaying());
    QVERIFY(QTest::qWaitFor([&] { return answerer.answered(); }, 10000));
    QCOMPARE(answerer.title(), QStringLiteral("おめでとう"));
    QVERIFY(!window->ended());
    QCOMPARE(window->game().remaining(), 136);
    QVERIFY(!window->game().replaying());
}

// Without assistive technology the board takes no keys: nothing moves,
// nothing is drawn, and the menu's keys still act.
void BoardKeyboardTest::keysDoNothingWithoutAssistiveTechnology() {
    if (QAccessible::isActive()) QSKIP("runs without assistive technology");
    auto& window = window_;
    const Game& game = window->game();
    const int a = firstPair(game).first;
    clickTile(*window, a);
    const QImage before = grabBoard(*window);
    const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,    Qt::Key_Down,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,
                            Qt::Key_Space,  Qt::Key_Return,   Qt::Key_Enter, Qt::Key_F,
                            Qt::Key_P};
    for (Qt::Key key : keys) {
        type({key});
        type({key, Qt::ShiftModifier});
    }
    QCOMPARE(cursorOf(*window), kNoTile);
    QCOMPARE(game.selected().value_or(-1), a);
    QVERIFY(game.selected());
    QCOMPARE(game.remaining(), 136);
    QVERIFY(!game.peek());
    QCOMPARE(grabBoard(*window), before);
    type({Qt::Key_F3});
    QVERIFY(game.hintsShown());
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    BoardKeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_keyboard_test.moc"
