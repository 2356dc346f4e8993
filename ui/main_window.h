// Form1, the game's only main window: the board, the menu and the replay
// timer. It keeps no rules of its own: every event becomes one call on the
// Game, and after each call the window shows the Game's state again.
#pragma once

#include "artwork.h"
#include "game.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>

class QAction;
class QMenu;

namespace kolvash::ui {

class BoardView;
class GameNumberDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Form_Load: the game's start-up steps (seed from the clock, draw the first
    // game number, deal it), then the window centred on the screen. Call once,
    // before the window is first shown.
    void formLoad();

    const Game& game() const { return game_; }
    BoardView* board() const { return board_; }
    QAction* action(MenuItem item) const { return actions_[item]; }
    // True once the player has ended the program; nothing reaches the game
    // after that.
    bool ended() const { return ended_; }

private:
    void setUpFrame();
    void buildMenu();
    QAction* addCommand(QMenu* menu, MenuItem item, const QString& caption,
                        void (MainWindow::*run)());
    void connectBoard();
    void centreOnScreen();

    // Menu commands.
    void newGame();
    void chooseGame();
    void backToStart();
    void undo();
    void toggleHints();
    void showSolution();
    void quit();
    void showVersionBox();
    void tick();

    // Shows what the game asks for (beep and dialog) and continues it, until
    // it asks for nothing more; then shows the game's state.
    void follow(Request request);
    QPoint noticePlace() const;
    void endProgram();
    void refresh();

    Game game_;
    Artwork art_;
    BoardView* board_ = nullptr;
    QMenu* gameMenu_ = nullptr;
    std::array<QAction*, kMenuItems> actions_{};
    QTimer* timer1_ = nullptr;
    QPointer<GameNumberDialog> numberDialog_;
    bool ended_ = false;
};

} // namespace kolvash::ui
