// The board at its default size, drawn pixel for pixel as before the sizes
// and looks existed: screenshots of the board in several states, taken from
// the build before them, are compared with today's drawing.
//
// Run with --write-references FOLDER to take the screenshots anew.
#include "window_driver.h"

#include "layout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <vector>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// A deal whose first pair and hint marks are all on the top of the board.
constexpr int kReferenceGame = 1234;

struct Shot {
    QString name;
    QImage image;
};

QImage boardImage(MainWindow& window) {
    return window.board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A blocked tile with one tile on it: held down, it is peeked whole.
int peekableTile(const Game& game) {
    for (int p = 0; p < 48; ++p)
        if (coverCount(game.board(), p) == 1 && uncoveredPoint(game, p)) return p;
    return -1;
}

// The board as the reference game goes through its looks: plain, a tile
// selected, the hint marks (which drop the selection), another tile selected
// with a blocked one peeked, and the grey demonstration with its next pair.
std::vector<Shot> boardStates(MainWindow& window) {
    std::vector<Shot> shots;
    chooseGameNumber(window, kReferenceGame);
    shots.push_back({QStringLiteral("plain"), boardImage(window)});
    const auto [a, b] = firstPair(window.game());
    clickTile(window, a);
    shots.push_back({QStringLiteral("selected"), boardImage(window)});
    window.action(MenuItem::hints)->trigger();
    shots.push_back({QStringLiteral("hints"), boardImage(window)});
    clickTile(window, b);
    const int blocked = peekableTile(window.game());
    QTest::mousePress(window.board(), Qt::LeftButton, {}, clickPoint(window.game(), blocked));
    shots.push_back({QStringLiteral("peek"), boardImage(window)});
    QTest::mouseRelease(window.board(), Qt::LeftButton, {}, clickPoint(window.game(), blocked));
    window.action(MenuItem::hints)->trigger();
    window.action(MenuItem::demonstration)->trigger();
    shots.push_back({QStringLiteral("demonstration"), boardImage(window)});
    return shots;
}

QString referencePath(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/board-1x-") + name + QStringLiteral(".png");
}

int writeReferences(const QString& folder) {
    auto window = openWindow();
    QDir().mkpath(folder);
    for (const Shot& shot : boardStates(*window))
        if (!shot.image.save(referencePath(folder, shot.name))) return 1;
    closeWindow(window);
    return 0;
}

} // namespace

class BoardZoomTest : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = openWindow(); }
    void cleanup() { closeWindow(window_); }
    void defaultSizeDrawsAsBefore();

private:
    std::unique_ptr<MainWindow> window_;
};

void BoardZoomTest::defaultSizeDrawsAsBefore() {
    if (window_->devicePixelRatioF() != 1) QSKIP("the references are at device pixel ratio 1");
    for (const Shot& shot : boardStates(*window_)) {
        const QImage reference(referencePath(QStringLiteral(KOLVASH_REFERENCE_FOLDER), shot.name));
        QVERIFY2(!reference.isNull(), qPrintable(shot.name));
        QCOMPARE(shot.image.size(), reference.size());
        QVERIFY2(shot.image == reference.convertToFormat(QImage::Format_RGB32),
                 qPrintable(shot.name + QStringLiteral(" differs from the reference")));
    }
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--write-references"))
        return writeReferences(args[2]);
    BoardZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_zoom_test.moc"
