#include "main_window.h"

#include "board_view.h"
#include "dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

namespace kolvash::ui {

namespace {

constexpr int kReplayTickMs = 150;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MainWindow::MainWindow() {
    setUpFrame();
    board_ = new BoardView(game_, art_, this);
    setCentralWidget(board_);
    buildMenu();
    connectBoard();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kReplayTickMs);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::tick);
    refresh();
}

MainWindow::~MainWindow() = default;

// A fixed single border with minimize and close but no maximize; the layout
// pins the window to the menu bar plus the board's fixed size, so it cannot be
// resized.
void MainWindow::setUpFrame() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowIcon(art_.programIcon());
}

void MainWindow::buildMenu() {
    gameMenu_ = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    addCommand(gameMenu_, mnuNew, QStringLiteral("新しいゲーム(&N)"), &MainWindow::newGame);
    addCommand(gameMenu_, gsel, QStringLiteral("ゲームの選択(&G)..."), &MainWindow::chooseGame);
    gameMenu_->addSeparator();
    addCommand(gameMenu_, mnuRet, QStringLiteral("最初に戻す(&R)"), &MainWindow::backToStart);
    addCommand(gameMenu_, mnuRet1, QStringLiteral("一手戻す(&U)"), &MainWindow::undo)
        ->setShortcut(Qt::Key_F2);
    addCommand(gameMenu_, mnuHint, fromUtf8(kShowHints), &MainWindow::toggleHints)
        ->setShortcut(Qt::Key_F3);
    gameMenu_->addSeparator();
    addCommand(gameMenu_, mnuKai, QStringLiteral("正解例の表示(&A)"), &MainWindow::showSolution);
    gameMenu_->addSeparator();
    addCommand(gameMenu_, mnuEnd, QStringLiteral("Kolvashの終了(&X)"), &MainWindow::quit);
    actions_[mnuGame] = gameMenu_->menuAction();
    // The version command sits on the menu bar itself and acts from there.
    addCommand(nullptr, mnuVer, QStringLiteral("バージョン情報(&A)"), &MainWindow::showVersionBox);
}

// A disabled drop-down does not stop its actions' shortcut keys in Qt, so
// every command asks the game whether it may act now (its entry and, for the
// Game menu, the drop-down enabled) before it runs.
QAction* MainWindow::addCommand(QMenu* menu, MenuItem item, const QString& caption,
                                void (MainWindow::*run)()) {
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    connect(action, &QAction::triggered, this, [this, item, run] {
        if (ended_ || !game_.commandAvailable(item)) return;
        (this->*run)();
    });
    actions_[item] = action;
    return action;
}

void MainWindow::connectBoard() {
    connect(board_, &BoardView::viewPressed, this,
            [this](int p) { follow(game_.image1MouseDown(p)); });
    connect(board_, &BoardView::viewDoubleClicked, this,
            [this](int p) { follow(game_.image1DblClick(p)); });
    connect(board_, &BoardView::viewReleased, this, [this] {
        game_.image1MouseUp();
        refresh();
    });
    connect(board_, &BoardView::backgroundPressed, this, [this] { follow(game_.formMouseDown()); });
    connect(board_, &BoardView::backgroundDoubleClicked, this,
            [this] { follow(game_.formDblClick()); });
}

// The game seeds, draws the first number and deals in one step; the window is
// centred right after, still before it is first shown, so the player sees
// the same start-up as the original order gives.
void MainWindow::formLoad() {
    game_.formLoad();
    refresh();
    centreOnScreen();
}

// Centred by the outer size: frame, title bar and menu bar included, as far
// as the window system has told Qt about its frame before the first show.
// (On Wayland the compositor places windows and may ignore this.)
void MainWindow::centreOnScreen() {
    adjustSize();
    winId(); // the native window, so that Qt asks the window system for its frame
    const QRect screenArea = screen()->geometry();
    const QSize outer = frameGeometry().size();
    move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
         screenArea.y() + (screenArea.height() - outer.height()) / 2);
}

void MainWindow::newGame() {
    game_.sinki();
    refresh();
}

void MainWindow::chooseGame() {
    if (!numberDialog_) numberDialog_ = new GameNumberDialog(this);
    const std::optional<QString> typed = numberDialog_->ask();
    if (ended_) return;
    if (typed) {
        const QByteArray utf8 = typed->toUtf8();
        game_.gselClick(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    } else {
        game_.gselClick(std::nullopt);
    }
    refresh();
}

void MainWindow::backToStart() {
    game_.mnuRetClick();
    refresh();
}

void MainWindow::undo() {
    game_.mnuRet1Click();
    refresh();
}

void MainWindow::toggleHints() {
    game_.mnuHintClick();
    refresh();
}

void MainWindow::showSolution() {
    game_.mnuKaiClick();
    refresh();
}

void MainWindow::quit() {
    endProgram();
}

void MainWindow::showVersionBox() {
    showVersion(this, art_.programIcon32());
}

void MainWindow::tick() {
    if (ended_ || !game_.timerRunning()) return;
    follow(game_.timer1Timer());
}

// The stalemate notice and the congratulations open at a fixed offset from
// the main window's outer top-left corner: 150 pixels right and 307 down
// (2250 and 4600 twips at 15 twips a pixel).
QPoint MainWindow::noticePlace() const {
    return pos() + QPoint(150, 307);
}

void MainWindow::follow(Request request) {
    while (request != Request::none && !ended_) {
        // Show the board as it stands (and stop the timer) before the dialog.
        refresh();
        QApplication::beep();
        if (request == Request::stalemate) {
            showStalemateNotice(this, noticePlace(), art_.notice32());
            request = game_.stalemateClosed();
        } else {
            if (!askPlayAgain(this, noticePlace(), art_.notice32())) {
                endProgram();
                return;
            }
            game_.congratulationsClosed();
            request = Request::none;
        }
    }
    if (!ended_) refresh();
}

// Ends the program at once: the event loop stops and no further step of the
// game runs, whatever events are still queued.
void MainWindow::endProgram() {
    ended_ = true;
    timer1_->stop();
    setEnabled(false);
    QCoreApplication::exit(0);
}

void MainWindow::refresh() {
    setWindowTitle(QString::fromStdString(game_.caption()));
    for (int item = 0; item < kMenuItems; ++item)
        actions_[item]->setEnabled(game_.menuEnabled(static_cast<MenuItem>(item)));
    actions_[mnuHint]->setText(fromUtf8(game_.hintCaption()));
    if (game_.timerRunning() && !timer1_->isActive())
        timer1_->start();
    else if (!game_.timerRunning())
        timer1_->stop();
    board_->update();
}

} // namespace kolvash::ui
