// The start-up floor: the least a Qt Widgets program of the game's shape
// costs, a fixed window with the game's menu over a plain 489 x 454 green
// area. The menu carries the game's own Japanese captions, so the floor pays
// the same search for a Japanese face as the game does. The start-up
// benchmark runs it side by side with the game.
#include <QAction>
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
    menu->addAction(QStringLiteral("ゲームの選択(&G)..."));
    menu->addSeparator();
    menu->addAction(QStringLiteral("最初に戻す(&R)"));
    menu->addAction(QStringLiteral("一手戻す(&U)"))->setShortcut(Qt::Key_F2);
    menu->addAction(QStringLiteral("ヒントの表示(&H)"))->setShortcut(Qt::Key_F3);
    menu->addSeparator();
    menu->addAction(QStringLiteral("正解例の表示(&A)"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Kolvashの終了(&X)"));
    window.menuBar()->addAction(QStringLiteral("バージョン情報(&A)"));
    window.setCentralWidget(new Area);
    window.setWindowTitle(QStringLiteral("Kolvash #1"));
    window.show();
    return app.exec();
}
