#include "window_driver.h"

#include "layout.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kolvash::ui::testing {

namespace {

QRect viewRect(int p) {
    return {viewLeft(p), viewTop(p), 56, 68};
}

bool coveredFromAbove(const Game& game, int p, QPoint point) {
    for (int q = p + 1; q < kTiles; ++q)
        if (game.views()[q].visible && viewRect(q).contains(point)) return true;
    return false;
}

} // namespace

std::optional<QPoint> uncoveredPoint(const Game& game, int p) {
    const QRect rect = viewRect(p);
    // The face first (48 x 60), then the rest of the view.
    for (const QRect& area : {QRect(rect.topLeft(), QSize(48, 60)), rect})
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
    const auto& solution = window.game().construction().solution;
    for (int i = window.game().remaining() / 2 - 1; i >= 0; --i) {
        clickTile(window, solution[1][i]);
        clickTile(window, solution[2][i]);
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
