// The start-up floor: the least a Qt Widgets program of the game's shape
// costs, a fixed window with a two-entry menu bar over a plain 489 x 454 green
// area. The start-up benchmark runs it side by side with the game.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

class Area : public QWidget {
public:
    Area() { setFixedSize(489, 454); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0, 192, 0));
        // As the game does under the benchmark: quit once the first frame is
        // drawn.
        if (!qEnvironmentVariableIsEmpty("KOLVASH_EXIT_AFTER_FIRST_PAINT"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    menu->addAction(QStringLiteral("新しいゲーム(&N)"));
    window.menuBar()->addAction(QStringLiteral("バージョン情報(&A)"));
    window.setCentralWidget(new Area);
    window.setWindowTitle(QStringLiteral("Kolvash #1"));
    window.show();
    return app.exec();
}
