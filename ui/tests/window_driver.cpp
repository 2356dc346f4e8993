#include "window_driver.h"

#include "board_facts.h"
#include "layout.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kolvash::ui::testing {

namespace {

bool coveredFromAbove(const Game& game, int p, QPoint point) {
    for (int q = p + 1; q < kTiles; ++q)
        if (game.views()[q].visible && tileArea(q).contains(point)) return true;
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

std::pair<int, int> firstPair(const Game& game) {
    const Step step = game.deal().steps[kPairs - 1];
    return {step.first, step.second};
}

std::optional<QPoint> uncoveredPoint(const Game& game, int p) {
    const QRect rect = tileArea(p);
    // The face first (48 x 60), then the rest of the view.
    for (const QRect& area : {QRect(rect.topLeft(), QSize(kCellWidth, kCellHeight)), rect})
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!coveredFromAbove(game, p, {x, y})) return QPoint(x, y);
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
    timer_.stop();
    answered_ = true;
    title_ = dialog->windowTitle();
    answer_(dialog);
}

void clickButton(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    qFatal("no button %s", qPrintable(text));
}

} // namespace kolvash::ui::testing
