// The game's only main window: the board, the menu and the replay timer. It
// keeps no rules of its own: every event becomes one call on the Game, and
// after each call the window shows the Game's state again.
#pragma once

#include "artwork.h"
#include "game.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace kolvash::ui {

class BoardView;
class GameNumberDialog;
class Keeping;
class Solving;
class ViewMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Deals the first game, then centres the window on the screen. Call once,
    // before the window is first shown. With `keeping`, the first game is the
    // one kept from the last run when there is one, and every change is kept.
    void start(Keeping* keeping = nullptr);
    // From now on the solver runs on a thread of its own: no move waits for
    // it, and the loss warning follows when its answer comes.
    void solveApart();
    // Ends the program as its Quit entry does (the session's end asks so).
    void endByRequest() { endProgram(); }

    const Game& game() const { return game_; }
    BoardView* board() const { return board_; }
    ViewMenu* viewMenu() const { return view_; }
    // The loss warning's line on the menu bar (made now when it has not
    // been needed yet).
    QLabel& lossLine();
    QAction* action(MenuItem item) const { return actions_[static_cast<int>(item)]; }
    // True once the player has ended the program; nothing reaches the game
    // after that.
    bool ended() const { return ended_; }

private:
    void setUpFrame();
    void buildMenu();
    void buildGameMenu();
    void buildMoreMenu();
    QAction* addCommand(QMenu* menu, MenuItem item, const QString& caption,
                        std::function<void()> run);
    void connectBoard();

    void chooseGame();
    void showVersionBox();
    void showRecords();
    void switchLossWarning();
    void showLossLine(bool shown);
    void tick();

    // Shows what the game asks for (beep and dialog) and continues it, until
    // it asks for nothing more; then shows the game's state.
    void follow(Notice notice);
    QPoint noticePlace() const;
    void endProgram();
    void refresh();

    Game game_;
    Artwork art_;
    BoardView* board_ = nullptr;
    QMenu* gameMenu_ = nullptr;
    QMenu* moreMenu_ = nullptr;
    std::array<QAction*, kMenuItems> actions_{};
    QTimer* replayTimer_ = nullptr;
    QPointer<GameNumberDialog> numberDialog_;
    Keeping* keeping_ = nullptr;
    QLabel* lossLine_ = nullptr;
    Solving* solving_ = nullptr;
    ViewMenu* view_ = nullptr;
    bool ended_ = false;
};

} // namespace kolvash::ui
