/*
 * Drives the real window through synthetic Qt mouse and key events, so tests run the same handlers
 * as a player. A click on a tile starts from the game's current state: the pictures drawn over the
 * tile are gathered, its pixels are searched for one they leave open, and the press goes there.
 * Dialogs block their caller, so a timer set up beforehand answers them from inside their own
 * event loop.
 */
#include "window_driver.h"

#include "layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace kolvash::ui::testing {

namespace {

// The pictures drawn over tile p, taken once: the search below asks about
// every pixel of a covered tile.
std::vector<QRect> picturesAbove(const Game& game, int p) {
    std::vector<QRect> above;
    // Only higher indexes can cover p, so the last tile gets an empty list.
    for (int q = p + 1; q < kTiles; ++q)
        if (game.views()[q].visible && pictureRect(q).intersects(pictureRect(p)))
            above.push_back(pictureRect(q));
    return above;
}

bool coveredBy(const std::vector<QRect>& above, QPoint point) {
    for (const QRect& picture : above)
        if (picture.contains(point)) return true;
    return false;
}

} // namespace

std::unique_ptr<MainWindow> openWindow() {
    auto window = std::make_unique<MainWindow>();
    window->start();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
    return window;
}

void closeWindow(std::unique_ptr<MainWindow>& window) {
    // Read before the reset, which destroys the window.
    const bool ended = window && window->ended();
    window.reset();
    // Deletions put off with deleteLater are carried out here, not during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ended) return;
    // The queued quit makes sure that exec() returns, even if no other quit is pending.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

Game numberedGame(int n) {
    Game game;
    game.start();
    game.chooseGame(std::to_string(n));
    return game;
}

void chooseGameNumber(MainWindow& window, int n) {
    ModalAnswerer answerer([n](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QString::number(n));
        // The caption is in full-width letters, and clickButton compares exactly, so a plain "OK"
        // would not match.
        clickButton(dialog, QStringLiteral("ＯＫ"));
    });
    window.action(MenuItem::chooseGame)->trigger();
    if (window.game().gameNumber() != n) qFatal("game %d not dealt", n);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
}

QRect pictureRect(int p) {
    return {tileLeft(p), tileTop(p), kCellWidth + kLayerShift, kCellHeight + kLayerShift};
}

QRect faceRect(int p) {
    return {tileLeft(p), tileTop(p), kCellWidth, kCellHeight};
}

std::pair<int, int> firstPair(const Game& game) {
    // The steps are stored last pair first, so the opening pair is at the end.
    const Step step = game.deal().steps[kPairs - 1];
    return {step.first, step.second};
}

std::optional<QPoint> uncoveredPoint(const Game& game, int p) {
    // The face first, then the rest of the picture.
    const std::vector<QRect> above = picturesAbove(game, p);
    // QRect's right() and bottom() are still inside the rectangle, hence <= in both loops.
    for (const QRect& area : {faceRect(p), pictureRect(p)})
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!coveredBy(above, {x, y})) return QPoint(x, y);
    return std::nullopt;
}

QPoint clickPoint(const Game& game, int p) {
    const std::optional<QPoint> point = uncoveredPoint(game, p);
    if (!point) qFatal("tile %d has no uncovered point", p);
    return *point;
}

void clickTile(MainWindow& window, int p, Qt::MouseButton button) {
    QTest::mouseClick(window.board(), button, {}, clickPoint(window.game(), p));
}

void doubleClick(QWidget* widget, Qt::MouseButton button, QPoint point) {
    QTest::mousePress(widget, button, {}, point);
    QTest::mouseRelease(widget, button, {}, point);
    QTest::mouseDClick(widget, button, {}, point);
    QTest::mouseRelease(widget, button, {}, point);
}

void playSolution(MainWindow& window) {
    const auto& steps = window.game().deal().steps;
    // With 6 tiles left, i runs 2, 1, 0.
    for (int i = window.game().remaining() / 2 - 1; i >= 0; --i) {
        clickTile(window, steps[i].first);
        clickTile(window, steps[i].second);
    }
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start();
}

void ModalAnswerer::poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the answer runs: an event loop inside it would otherwise let the timer fire
    // and answer twice.
    timer_.stop();
    answered_ = true;
    // Kept now, since the answer closes the dialog.
    title_ = dialog->windowTitle();
    answer_(dialog);
}

void clickButton(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            // The click may have closed the dialog, so the button list is not touched again.
            return;
        }
    }
    qFatal("no button %s", qPrintable(text));
}

} // namespace kolvash::ui::testing
