// Kolvash: creates the application and starts the main window.
#include "board_view.h"
#include "main_window.h"
#include "startup_probe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The tiles are pixel art laid out in logical pixels. Rounding the screen's
    // scale factor to the nearest whole number (1.25 -> 1, 1.5 and 1.75 -> 2)
    // lets every art pixel become an exact square of device pixels, so the
    // board stays sharp at any setting.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    kolvash::ui::MainWindow window;
    window.formLoad();
    window.show();
    kolvash::ui::quitAfterFirstPaintIfAsked(window.board());
    return app.exec();
}
