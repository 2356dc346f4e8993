// Plays the main window as a player does: finds where a tile can be clicked,
// presses there, and answers the modal dialogs that come up.
#pragma once

#include "board_view.h"
#include "fonts.h"
#include "main_window.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kolvash::ui::testing {

// A main window with its first deal, shown and (where the platform says so)
// active.
std::unique_ptr<MainWindow> openWindow();

// Closes a test's window, so that the next test starts afresh: a window that
// ended the program asked the application to quit, and until that quit is
// run every later event loop (a dialog's too) would return at once.
void closeWindow(std::unique_ptr<MainWindow>& window);

// Game n as the engine deals it, for a test to plan its moves on before it
// deals the same number in the window.
Game numberedGame(int n);

// Deals game n by the game-number dialog, as a player types it, and makes the
// window active again, as a desktop does when the dialog closes.
void chooseGameNumber(MainWindow& window, int n);

// Where tile p's picture (its face and the 8-pixel edge at its right and
// bottom) and its face alone are drawn, from the layout's own numbers: the
// tests check the window's rectangles against these.
QRect pictureRect(int p);
QRect faceRect(int p);

// The pair that the demonstration would take first: free on the full board.
std::pair<int, int> firstPair(const Game& game);

// A point of view p's rectangle that no visible view of higher index covers,
// taken from its face where possible; nothing when p is hidden all over.
std::optional<QPoint> uncoveredPoint(const Game& game, int p);

// The uncovered point of p, failing the test when there is none.
QPoint clickPoint(const Game& game, int p);

// Presses and releases `button` on tile p of the window's board.
void clickTile(MainWindow& window, int p, Qt::MouseButton button = Qt::LeftButton);

// A double click as Qt delivers it: press, release, double click (in place of
// the second press), release. QTest::mouseDClick sends the third alone.
void doubleClick(QWidget* widget, Qt::MouseButton button, QPoint point);

// Clears the board by clicking the rest of the deal's recorded clearing order
// (the pairs taken so far must be its first ones).
void playSolution(MainWindow& window);

// Waits for the next modal dialog and hands it to `answer`, which must close
// it. Use it before the call that opens the dialog.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer);
    bool answered() const { return answered_; }
    const QString& title() const { return title_; }

private:
    void poll();

    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    bool answered_ = false;
    QString title_;
};

// Clicks the push button of `dialog` that has this text.
void clickButton(QWidget* dialog, const QString& text);

} // namespace kolvash::ui::testing
