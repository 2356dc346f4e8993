// The 表示 menu: the board's size (larger, smaller, the default size, and the
// largest size that fits the screen) and its looks (high contrast, and marks
// told by a shape as well as a colour). The window follows each change: the
// board, the loss warning and the dialogs take the size, and the window keeps
// its fixed size, centred on the screen.
#pragma once

#include "artwork.h"

#include <QFont>
#include <QMargins>
#include <QObject>
#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;

namespace kolvash::ui {

class BoardView;
class DesktopContrast;

class ViewMenu : public QObject {
    Q_OBJECT
public:
    // Adds the menu at the end of the window's menu bar. `lossLine` gives the
    // window's loss warning line, made when `make`, else nullptr until made.
    ViewMenu(QMainWindow& window, BoardView& board, std::function<QLabel*(bool make)> lossLine);

    // Before the window is first shown: takes the remembered size and looks
    // (when `remembering`; a window without kept files starts at the default
    // size and remembers nothing), falls back to the largest size that fits
    // the screen (said once on standard error), and centres the window.
    void start(bool remembering);

    qreal zoom() const { return zoom_; }
    // The loss warning's font at the board's size.
    QFont warningFont() const;
    // Device pixels per logical pixel of the dialogs' pictures: the zoom
    // times the screen's device pixel ratio.
    qreal pictureScale() const;
    QMenu* menu() const { return menu_; }
    QAction* zoomInAction() const { return zoomIn_; }
    QAction* zoomOutAction() const { return zoomOut_; }
    QAction* defaultSizeAction() const { return defaultSize_; }
    QAction* fitScreenAction() const { return fitScreen_; }
    QAction* highContrastAction() const { return highContrast_; }
    QAction* shapeCuesAction() const { return shapeCues_; }

private:
    void buildMenu();
    QAction* addEntry(const QString& caption, void (ViewMenu::*run)());
    void zoomIn();
    void zoomOut();
    void zoomToDefault();
    void zoomToFit();
    void zoomTo(qreal factor);
    void apply(qreal factor);
    bool fitsAt(qreal factor);
    qreal largestFitting();
    void followStyle();
    void highContrastChosen();
    void shapeCuesChosen();
    void desktopWish(bool high);
    void updateEntries();

    QMainWindow& window_;
    BoardView& board_;
    std::function<QLabel*(bool make)> lossLine_;
    QMenu* menu_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* defaultSize_ = nullptr;
    QAction* fitScreen_ = nullptr;
    QAction* highContrast_ = nullptr;
    QAction* shapeCues_ = nullptr;
    DesktopContrast* desktop_ = nullptr;
    qreal zoom_ = 1;
    QMargins frame_;
    bool remembering_ = false;
    // Whether the player chose the look; until then the desktop's wish does.
    bool contrastChosen_ = false;
};

} // namespace kolvash::ui
