// Kolvash: creates the application and starts the main window.
#include "board_view.h"
#include "command_line.h"
#include "display_check.h"
#include "fonts.h"
#include "keeping.h"
#include "main_window.h"
#include "session_end.h"
#include "startup_probe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const auto status = kolvash::ui::answerHelpOrVersion(argc, argv)) return *status;
    if (!kolvash::ui::displayReachable(argc, argv)) return 1;
    kolvash::ui::useWholeScaleFactors();
    QApplication app(argc, argv);
    if (const auto status = kolvash::ui::refuseArgumentsLeft(argc, argv)) return *status;
    kolvash::ui::useGameFonts();
    // Lets the desktop match the window to its entry and icon: the X11 window
    // class stays "kolvash" whatever the program file is called, and Wayland
    // is told the desktop file's name.
    QCoreApplication::setApplicationName(QStringLiteral("kolvash"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.kolvash.Kolvash"));
    kolvash::ui::Keeping keeping(kolvash::ui::stateFolder(), kolvash::ui::dataFolder());
    kolvash::ui::MainWindow window;
    kolvash::ui::endOnTerminationSignals([&window] { window.endByRequest(); });
    window.start(&keeping);
    window.show();
    // The first frame comes first; keeping the first deal and reading the
    // records wait for it.
    kolvash::ui::afterFirstPaint(window.board(), [&keeping] { keeping.afterFirstFrame(); });
    kolvash::ui::quitAfterFirstPaintIfAsked(window.board());
    return app.exec();
}
