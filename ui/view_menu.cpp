#include "view_menu.h"

#include "board_view.h"
#include "desktop_contrast.h"
#include "dialogs.h"
#include "fonts.h"
#include "keeping.h"
#include "view_settings.h"
#include "window_placement.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace kolvash::ui {

namespace {

// The loss warning's text grows with the board; at the default size it is
// the menu's own font.
QFont lossLineFont(qreal factor) {
    QFont font = menuFont();
    if (factor != 1) font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

} // namespace

ViewMenu::ViewMenu(QMainWindow& window, BoardView& board,
                   std::function<QLabel*(bool make)> lossLine)
    : QObject(&window), window_(window), board_(board), lossLine_(std::move(lossLine)) {
    buildMenu();
    // The desktop is asked once the first frame is up: nothing of it is
    // needed before, and reaching the session bus takes the start time.
    afterFirstPaint(&board_, [this] {
        desktop_ = new DesktopContrast(this);
        connect(desktop_, &DesktopContrast::wishChanged, this, &ViewMenu::desktopWish);
    });
}

// Ctrl with + (and =, + without Shift on most keyboards), - and 0: the zoom
// keys of browsers and viewers. No other key of the game uses Ctrl with
// these, and the board's own keys take no Ctrl.
void ViewMenu::buildMenu() {
    menu_ = window_.menuBar()->addMenu(QStringLiteral("表示(&V)"));
    menu_->setObjectName(QStringLiteral("viewMenu"));
    zoomIn_ = addEntry(QStringLiteral("拡大(&I)"), &ViewMenu::zoomIn);
    zoomIn_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOut_ = addEntry(QStringLiteral("縮小(&O)"), &ViewMenu::zoomOut);
    zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    defaultSize_ = addEntry(QStringLiteral("等倍(&D)"), &ViewMenu::zoomToDefault);
    defaultSize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    fitScreen_ = addEntry(QStringLiteral("画面に合わせる(&F)"), &ViewMenu::zoomToFit);
    menu_->addSeparator();
    highContrast_ = addEntry(QStringLiteral("ハイコントラスト(&H)"), &ViewMenu::highContrastChosen);
    highContrast_->setCheckable(true);
    shapeCues_ = addEntry(QStringLiteral("色に頼らない印(&M)"), &ViewMenu::shapeCuesChosen);
    shapeCues_->setCheckable(true);
}

QAction* ViewMenu::addEntry(const QString& caption, void (ViewMenu::*run)()) {
    QAction* action = menu_->addAction(caption);
    connect(action, &QAction::triggered, this, run);
    return action;
}

void ViewMenu::start(bool remembering) {
    remembering_ = remembering;
    if (remembering_) {
        const std::optional<bool> contrast = rememberedHighContrast();
        contrastChosen_ = contrast.has_value();
        if (contrast) highContrast_->setChecked(*contrast);
        shapeCues_->setChecked(rememberedShapeCues());
        followStyle();
    }
    apply(1);
    frame_ = outerFrame(window_);
    const qreal wanted = remembering_ ? rememberedZoom() : 1;
    const qreal factor = fitsAt(wanted) ? wanted : largestFitting();
    if (factor < wanted)
        std::fprintf(stderr,
                     "kolvash: the board at %g times its size does not fit the screen; "
                     "shown at %g times\n",
                     wanted, factor);
    apply(factor);
    centreByOuterSize(window_, frame_);
    QTimer::singleShot(0, this, &ViewMenu::updateEntries);
}

QFont ViewMenu::warningFont() const {
    return lossLineFont(zoom_);
}

void ViewMenu::zoomIn() {
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (next != kZoomSteps.end() && fitsAt(*next)) zoomTo(*next);
}

void ViewMenu::zoomOut() {
    const auto here = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (here != kZoomSteps.begin()) zoomTo(*(here - 1));
}

void ViewMenu::zoomToDefault() {
    zoomTo(1);
}

void ViewMenu::zoomToFit() {
    zoomTo(largestFitting());
}

void ViewMenu::zoomTo(qreal factor) {
    if (factor != zoom_) {
        apply(factor);
        centreByOuterSize(window_, frame_);
        if (remembering_) rememberZoom(factor);
    }
    updateEntries();
}

// The menu bar holds the loss warning at its right end and takes its height
// whether or not it shows, so the board never moves when it comes or goes.
void ViewMenu::apply(qreal factor) {
    zoom_ = factor;
    board_.setZoom(factor);
    // Larger than the default, the menu bar must hold the warning's height
    // even while it is hidden; at the default size and below its entries
    // are taller.
    if (QLabel* line = lossLine_(factor > 1)) line->setFont(lossLineFont(factor));
    setDialogScale(factor);
    window_.adjustSize();
}

// The window's outer size at `factor`: the board below the menu bar, the menu
// bar as tall as its entries or the warning at that size, and the frame.
bool ViewMenu::fitsAt(qreal factor) {
    if (factor == 1) return true;
    // The warning's line has no padding above or below its text.
    const int warning = QFontMetrics(lossLineFont(factor)).height();
    const int menuBar = std::max(window_.menuBar()->sizeHint().height(), warning);
    const QSize board = BoardView::sizeAt(factor);
    const QSize outer = QSize(std::max(board.width(), window_.menuBar()->sizeHint().width()),
                              menuBar + board.height())
                            .grownBy(frame_);
    return fitsOnScreen(window_, outer);
}

qreal ViewMenu::largestFitting() {
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
        if (fitsAt(*step)) return *step;
    return 1;
}

qreal ViewMenu::pictureScale() const {
    return zoom_ * window_.devicePixelRatioF();
}

void ViewMenu::followStyle() {
    board_.setStyle({highContrast_->isChecked() ? Look::highContrast : Look::standard,
                     shapeCues_->isChecked()});
}

void ViewMenu::highContrastChosen() {
    contrastChosen_ = true;
    followStyle();
    if (remembering_) rememberHighContrast(highContrast_->isChecked());
}

void ViewMenu::shapeCuesChosen() {
    followStyle();
    if (remembering_) rememberShapeCues(shapeCues_->isChecked());
}

// The desktop's wish holds until the player chooses the look.
void ViewMenu::desktopWish(bool high) {
    if (contrastChosen_) return;
    highContrast_->setChecked(high);
    followStyle();
}

void ViewMenu::updateEntries() {
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    zoomIn_->setEnabled(next != kZoomSteps.end() && fitsAt(*next));
    zoomOut_->setEnabled(zoom_ > kZoomSteps.front());
    defaultSize_->setEnabled(zoom_ != 1);
}

} // namespace kolvash::ui
