#include "main_window.h"

#include "accessibility_status.h"
#include "board_keyboard.h"
#include "board_view.h"
#include "dialogs.h"
#include "difficulty.h"
#include "fonts.h"
#include "keeping.h"
#include "solving.h"
#include "view_menu.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

namespace kolvash::ui {

namespace {

constexpr int kReplayTickMs = 150;

QString hintCaption(bool hintsShown) {
    return hintsShown ? QStringLiteral("ヒントを消す(&H)") : QStringLiteral("ヒントの表示(&H)");
}

// "Kolvash #" and the game number; nothing before the first deal.
QString caption(const Game& game) {
    return game.dealt() ? QStringLiteral("Kolvash #%1").arg(game.gameNumber()) : QString();
}

} // namespace

MainWindow::MainWindow() {
    setUpFrame();
    board_ = new BoardView(game_, art_, this);
    setCentralWidget(board_);
    board_->setFocus();
    buildMenu();
    view_ =
        new ViewMenu(*this, *board_, [this](bool make) { return make ? &lossLine() : lossLine_; });
    connectBoard();
    replayTimer_ = new QTimer(this);
    replayTimer_->setObjectName(QStringLiteral("replayTimer"));
    replayTimer_->setInterval(kReplayTickMs);
    connect(replayTimer_, &QTimer::timeout, this, &MainWindow::tick);
    new AccessibilityStatus(this);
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

// The Game drop-down and the version command as the game has always had
// them; the commands added since go in a drop-down of their own after them,
// so that a player who knows the menu by position or by counting its entries
// meets the same Game menu.
void MainWindow::buildMenu() {
    buildGameMenu();
    // The version command sits on the menu bar itself and acts from there.
    addCommand(nullptr, MenuItem::about, QStringLiteral("バージョン情報(&A)"),
               [this] { showVersionBox(); });
    buildMoreMenu();
}

void MainWindow::buildGameMenu() {
    gameMenu_ = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    actions_[static_cast<int>(MenuItem::gameMenu)] = gameMenu_->menuAction();
    addCommand(gameMenu_, MenuItem::newGame, QStringLiteral("新しいゲーム(&N)"),
               [this] { game_.newRandomGame(); });
    addCommand(gameMenu_, MenuItem::chooseGame, QStringLiteral("ゲームの選択(&G)..."),
               [this] { chooseGame(); });
    gameMenu_->addSeparator();
    addCommand(gameMenu_, MenuItem::backToStart, QStringLiteral("最初に戻す(&R)"),
               [this] { game_.backToStart(); });
    addCommand(gameMenu_, MenuItem::undo, QStringLiteral("一手戻す(&U)"), [this] {
        game_.undo();
    })->setShortcut(Qt::Key_F2);
    addCommand(gameMenu_, MenuItem::hints, hintCaption(false), [this] {
        game_.toggleHints();
    })->setShortcut(Qt::Key_F3);
    gameMenu_->addSeparator();
    addCommand(gameMenu_, MenuItem::demonstration, QStringLiteral("正解例の表示(&A)"),
               [this] { game_.startDemonstration(); });
    gameMenu_->addSeparator();
    addCommand(gameMenu_, MenuItem::quit, QStringLiteral("Kolvashの終了(&X)"),
               [this] { endProgram(); });
}

// その他 (Alt+O): redo, going back to the last clearable board, the loss
// warning's switch and the records. Ctrl+Y is redo across the desktop; no
// board key, screen-reader key or access key uses Ctrl.
void MainWindow::buildMoreMenu() {
    moreMenu_ = menuBar()->addMenu(QStringLiteral("その他(&O)"));
    actions_[static_cast<int>(MenuItem::moreMenu)] = moreMenu_->menuAction();
    addCommand(moreMenu_, MenuItem::redo, QStringLiteral("一手進める(&F)"), [this] {
        follow(game_.redo());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    addCommand(moreMenu_, MenuItem::backToClearable, QStringLiteral("解ける所まで戻す(&B)"),
               [this] { game_.backToClearable(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    QAction* warning =
        addCommand(moreMenu_, MenuItem::lossWarning, QStringLiteral("解けなくなったら知らせる(&W)"),
                   [this] { switchLossWarning(); });
    warning->setCheckable(true);
    moreMenu_->addSeparator();
    addCommand(moreMenu_, MenuItem::records, QStringLiteral("成績(&S)..."),
               [this] { showRecords(); });
}

// The warning sits at the menu bar's right end, clear of the board and of
// the menu's entries, and takes no space while hidden. The last entry's own
// margin keeps it apart on the left: with four entries the bar has no pixel
// to spare. It is made the first time it shows, or when the menu bar must be
// as tall as it (a board larger than the default): a label brings Qt's
// label, text layout, accessibility and style sheet code into the start, for
// a line that most starts never show.
QLabel& MainWindow::lossLine() {
    if (lossLine_) return *lossLine_;
    lossLine_ = new QLabel(QStringLiteral("もう解けません（Ctrl+B で戻す）"), menuBar());
    lossLine_->setObjectName(QStringLiteral("lossLine"));
    lossLine_->setFont(view_->warningFont());
    lossLine_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 0 6px 0 0; }"));
    lossLine_->hide();
    menuBar()->setCornerWidget(lossLine_, Qt::TopRightCorner);
    return *lossLine_;
}

void MainWindow::showLossLine(bool shown) {
    if (shown || lossLine_) lossLine().setVisible(shown);
}

// A disabled drop-down does not stop its actions' shortcut keys in Qt, so
// every command asks the game whether it may act now (its entry and the
// drop-down that holds it enabled) before it runs.
QAction* MainWindow::addCommand(QMenu* menu, MenuItem item, const QString& caption,
                                std::function<void()> run) {
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    connect(action, &QAction::triggered, this, [this, item, run = std::move(run)] {
        if (ended_) return;
        if (!game_.commandAvailable(item)) return board_->commandRefused(item);
        // The game-number dialog tells its own command: only OK deals.
        if (item != MenuItem::chooseGame) board_->commandRan(item);
        run();
        if (!ended_) refresh();
    });
    actions_[static_cast<int>(item)] = action;
    return action;
}

void MainWindow::connectBoard() {
    connect(board_, &BoardView::tilePressed, this, [this](int p) { follow(game_.pressTile(p)); });
    connect(board_, &BoardView::tileDoubleClicked, this,
            [this](int p) { follow(game_.doubleClickTile(p)); });
    connect(board_, &BoardView::tileReleased, this, [this] {
        game_.release();
        refresh();
    });
    connect(board_, &BoardView::backgroundPressed, this,
            [this] { follow(game_.pressBackground()); });
    connect(board_, &BoardView::backgroundDoubleClicked, this,
            [this] { follow(game_.doubleClickBackground()); });
}

// The window takes its size and is centred right after the first deal, still
// before it is first shown.
void MainWindow::start(Keeping* keeping) {
    keeping_ = keeping;
    if (keeping_) game_.setLossWarning(keeping_->lossWarning());
    if (keeping_)
        keeping_->startGame(game_);
    else
        game_.start();
    refresh();
    view_->start(keeping_ != nullptr);
}

void MainWindow::solveApart() {
    if (solving_) return;
    solving_ = new Solving(this);
    connect(solving_, &Solving::answered, this, [this](uint64_t id, const Solution& solution) {
        game_.answer(id, solution);
        if (!ended_) refresh();
    });
    game_.setDecidingApart(true);
    BoardKeyboard& keys = board_->keyboard();
    keys.askGuidesBy(
        [this](const Board& board, int selected) { solving_->guide(board, selected); });
    connect(solving_, &Solving::guided, &keys, &BoardKeyboard::guided);
}

void MainWindow::chooseGame() {
    if (!numberDialog_) numberDialog_ = new GameNumberDialog(this);
    const std::optional<QString> typed = numberDialog_->ask();
    if (ended_) return;
    if (!typed) return game_.chooseGame(std::nullopt);
    board_->commandRan(MenuItem::chooseGame);
    const QByteArray utf8 = typed->toUtf8();
    game_.chooseGame(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

namespace {

constexpr size_t kLastGamesShown = 20;

RecordsSummary summaryOf(const std::vector<keep::PlayedGame>& games) {
    const keep::Totals totals = keep::totalsOf(games);
    RecordsSummary summary{totals.played, totals.won, totals.wonUnaided, totals.longestRun, {}};
    for (auto game = games.rbegin(); game != games.rend() && summary.last.size() < kLastGamesShown;
         ++game) {
        const QString when =
            QDateTime::fromSecsSinceEpoch(game->when).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        summary.last.push_back({game->gameNumber, game->won, when, game->usage.undos,
                                game->usage.hints, game->usage.demonstration,
                                gradeOf(game->gameNumber)});
    }
    return summary;
}

} // namespace

// Remembered across runs by the real game; a window without kept files
// (the tests') starts with the warning on and remembers nothing.
void MainWindow::switchLossWarning() {
    const bool on = action(MenuItem::lossWarning)->isChecked();
    game_.setLossWarning(on);
    if (keeping_) keeping_->rememberLossWarning(on);
}

void MainWindow::showRecords() {
    static const std::vector<keep::PlayedGame> none;
    ui::showRecords(this, summaryOf(keeping_ ? keeping_->records() : none));
}

void MainWindow::showVersionBox() {
    showVersion(this, art_.sun(view_->pictureScale()));
}

void MainWindow::tick() {
    if (ended_ || !game_.replaying()) return;
    follow(game_.replayTick());
}

// The stalemate notice and the congratulations open at a fixed offset from
// the main window's outer top-left corner: 150 pixels right and 307 down at
// the default size, growing with the board.
QPoint MainWindow::noticePlace() const {
    return pos() + QPoint(150, 307) * view_->zoom();
}

void MainWindow::follow(Notice notice) {
    while (notice != Notice::none && !ended_) {
        // Show the board as it stands (and stop the timer) before the dialog.
        refresh();
        QApplication::beep();
        if (notice == Notice::stalemate) {
            showStalemateNotice(this, noticePlace(), art_.notice(view_->pictureScale()),
                                board_->noticeNews());
            notice = game_.stalemateClosed();
        } else {
            if (!askPlayAgain(this, noticePlace(), art_.notice(view_->pictureScale()))) {
                endProgram();
                return;
            }
            board_->commandRan(MenuItem::newGame);
            game_.congratulationsAccepted();
            notice = Notice::none;
        }
    }
    if (!ended_) refresh();
}

// Ends the program at once: the event loop stops and no further step of the
// game runs, whatever events are still queued.
void MainWindow::endProgram() {
    ended_ = true;
    replayTimer_->stop();
    setEnabled(false);
    QCoreApplication::exit(0);
}

void MainWindow::refresh() {
    setWindowTitle(caption(game_));
    for (int item = 0; item < kMenuItems; ++item)
        actions_[item]->setEnabled(game_.menuEnabled(static_cast<MenuItem>(item)));
    actions_[static_cast<int>(MenuItem::hints)]->setText(hintCaption(game_.hintsShown()));
    action(MenuItem::lossWarning)->setChecked(game_.lossWarning());
    showLossLine(game_.lossShown());
    if (game_.replaying() && !replayTimer_->isActive())
        replayTimer_->start();
    else if (!game_.replaying())
        replayTimer_->stop();
    board_->gameChanged();
    if (keeping_) keeping_->follow(game_);
    if (solving_) solving_->follow(game_);
}

} // namespace kolvash::ui
