// The board at its sizes and looks. At the default size it is drawn pixel
// for pixel as before the sizes and looks existed: screenshots of the board
// in several states, taken from the build before them, are compared with
// today's drawing. At every size each tile is whole and in its place, a
// press on the drawn edge of a free tile picks it, the accessible rectangles
// are the drawn tiles, and the cursor's frame and the high-contrast
// background stand out from what lies beside them. Places are worked out here
// from the layout's numbers: the board origin (50, 40), cells 48 x 60, a
// layer 8 pixels up and to the left of the one beneath, pictures 56 x 68.
//
// Run with --write-references FOLDER to take the screenshots anew.
#include "window_driver.h"

#include "board_keyboard.h"
#include "layout.h"
#include "view_menu.h"
#include "view_settings.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <cmath>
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

// The sizes every drawing is checked at.
const std::vector<qreal> kCheckedZooms{1, 1.5, 2, 3};

// Tile p's picture at `zoom`, in the board's logical pixels, from the
// layout's numbers alone.
struct Place {
    qreal left, top, width, height;
};
Place placeAt(int p, qreal zoom) {
    const int layer = layerOf(p);
    const Layer& l = kLayers[layer];
    const int column = (p - l.first) % l.columns, row = (p - l.first) / l.columns;
    const qreal left = 50 + 24 * l.halfColumn + 48 * column - 8 * layer;
    const qreal top = 40 + 30 * l.halfRow + 60 * row - 8 * layer;
    return {left * zoom, top * zoom, 56 * zoom, 68 * zoom};
}

bool inside(const Place& place, QPointF point) {
    return point.x() >= place.left && point.x() < place.left + place.width &&
           point.y() >= place.top && point.y() < place.top + place.height;
}

Mark markOf(const Game& game, Face face) {
    if (face == Face::plain) return Mark::none;
    if (face == Face::hinted) return Mark::hint;
    return game.demonstrating() ? Mark::nextPair : Mark::selected;
}

// The board as it must look at `zoom`, in device pixels: the background,
// then each shown tile's picture as the art draws it at that size, at its
// place from the layout.
QImage expectedBoard(const Game& game, qreal zoom, qreal dpr, TileStyle style) {
    const Artwork art;
    const QSize size(std::ceil(489 * zoom) * dpr, std::ceil(454 * zoom) * dpr);
    QImage board(size, QImage::Format_RGB32);
    board.fill(backgroundColour(game, style.look));
    QPainter painter(&board);
    auto put = [&](Face face, int kind, int p) {
        const Place at = placeAt(p, zoom * dpr);
        painter.drawImage(QPointF(at.left, at.top),
                          art.tile(face, kind - 1, markOf(game, face), style, zoom * dpr));
    };
    for (int p = 0; p < kTiles; ++p)
        if (game.views()[p].visible) put(game.views()[p].face, game.board().kind[p], p);
    if (const std::optional<Peek>& peek = game.peek()) put(peek->face, peek->kind, peek->position);
    return board;
}

void zoomTo(MainWindow& window, qreal zoom) {
    ViewMenu& view = *window.viewMenu();
    view.defaultSizeAction()->trigger();
    while (view.zoom() < zoom && view.zoomInAction()->isEnabled()) view.zoomInAction()->trigger();
    if (view.zoom() != zoom) qFatal("the board does not reach %g times its size", zoom);
}

// A press (and its release) at a point between pixels, as a pointer on a
// screen with a device pixel ratio above 1 gives one.
void clickAt(QWidget* board, QPointF point) {
    const QPointF global = board->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(board, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(board, &release);
}

// The device pixels along the four sides of tile p's picture that its
// picture draws (the transparent corners left out, with a layout pixel's
// margin where the art's diagonals may be smoothed) and that no shown tile
// above it covers.
std::vector<QPoint> drawnEdge(const Game& game, int p, qreal zoom, qreal dpr) {
    const Place at = placeAt(p, zoom * dpr);
    const qreal s = zoom * dpr;
    const int right = int(at.left + at.width) - 1, bottom = int(at.top + at.height) - 1;
    std::vector<QPoint> edge;
    for (qreal x = 0; x < 48; x += 0.5) edge.push_back(QPoint(int(at.left + x * s), int(at.top)));
    for (qreal y = 0; y < 60; y += 0.5) edge.push_back(QPoint(int(at.left), int(at.top + y * s)));
    for (qreal y = 9; y < 68; y += 0.5) edge.push_back(QPoint(right, int(at.top + y * s)));
    for (qreal x = 9; x < 56; x += 0.5) edge.push_back(QPoint(int(at.left + x * s), bottom));
    std::vector<QPoint> shown;
    for (const QPoint d : edge) {
        const QPointF centre((d.x() + 0.5) / dpr, (d.y() + 0.5) / dpr);
        bool covered = false;
        for (int q = p + 1; q < kTiles && !covered; ++q)
            covered = game.views()[q].visible && inside(placeAt(q, zoom), centre);
        if (!covered) shown.push_back(d);
    }
    return shown;
}

// WCAG 2's relative luminance of a colour and the contrast ratio of two.
double luminance(QColor c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours from the face's left side outward along a row, one per device
// pixel, as far as `count`.
std::vector<QColor> rowOutward(const QImage& image, QPoint faceLeft, int count) {
    std::vector<QColor> colours;
    for (int i = 1; i <= count; ++i) colours.push_back(image.pixelColor(faceLeft - QPoint(i, 0)));
    return colours;
}

} // namespace

class BoardZoomTest : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = openWindow(); }
    void cleanup() { closeWindow(window_); }
    void defaultSizeDrawsAsBefore();
    void viewMenuStepsThroughTheSizes();
    void lossWarningGrowsWithTheBoard();
    void keptSizeReadAsAStep_data();
    void keptSizeReadAsAStep();
    void eachTileWholeAndInPlace_data();
    void eachTileWholeAndInPlace();
    void pressOnTheDrawnEdgeOfAFreeTilePicksIt_data();
    void pressOnTheDrawnEdgeOfAFreeTilePicksIt();
    void accessibleTilesAreTheDrawnTiles_data();
    void accessibleTilesAreTheDrawnTiles();
    void cursorFrameStandsOut_data();
    void cursorFrameStandsOut();
    void highContrastBackgroundStandsOutFromTheEdges();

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

// The 表示 menu after the game's own entries: its rows, and the sizes its
// entries step through on a screen that holds the largest.
void BoardZoomTest::viewMenuStepsThroughTheSizes() {
    MainWindow& window = *window_;
    const QList<QAction*> bar = window.menuBar()->actions();
    QCOMPARE(bar.last()->text(), QStringLiteral("表示(&V)"));
    QStringList rows;
    for (QAction* a : bar.last()->menu()->actions()) {
        QStringList keys;
        for (const QKeySequence& key : a->shortcuts()) keys << key.toString();
        rows << (a->isSeparator() ? "-"
                                  : a->text() + "|" + keys.join(" ") + "|" +
                                        (a->isCheckable() ? (a->isChecked() ? "[x]" : "[ ]") : "") +
                                        (a->isEnabled() ? "on" : "off"));
    }
    QCOMPARE(rows, QStringList({"拡大(&I)|Ctrl++ Ctrl+=|on", "縮小(&O)|Ctrl+-|off",
                                "等倍(&D)|Ctrl+0|off", "画面に合わせる(&F)||on", "-",
                                "ハイコントラスト(&H)||[ ]on", "色に頼らない印(&M)||[ ]on"}));
    ViewMenu& view = *window.viewMenu();
    QList<qreal> sizes{view.zoom()};
    while (view.zoomInAction()->isEnabled()) {
        view.zoomInAction()->trigger();
        sizes << view.zoom();
    }
    QCOMPARE(sizes, QList<qreal>({1, 1.5, 2, 2.5, 3, 3.5, 4}));
    view.zoomOutAction()->trigger();
    QCOMPARE(view.zoom(), 3.5);
    view.defaultSizeAction()->trigger();
    QCOMPARE(view.zoom(), 1);
    QVERIFY(!view.zoomOutAction()->isEnabled() && !view.defaultSizeAction()->isEnabled());
    view.fitScreenAction()->trigger();
    QCOMPARE(view.zoom(), 4);
    QCOMPARE(window.board()->size(), QSize(1956, 1816));
}

// The warning's text at the board's size; the menu bar holds it whole at
// every size, so the board does not move when it comes.
void BoardZoomTest::lossWarningGrowsWithTheBoard() {
    MainWindow& window = *window_;
    QLabel* line = &window.lossLine();
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lossLine")), line);
    const int pixels = line->font().pixelSize();
    for (qreal zoom : {1.0, 2.0, 3.0}) {
        zoomTo(window, zoom);
        QCOMPARE(line->font().pixelSize(), qRound(pixels * zoom));
        const int boardTop = window.board()->mapTo(&window, QPoint()).y();
        line->show();
        QTest::qWait(50);
        QCOMPARE(window.board()->mapTo(&window, QPoint()).y(), boardTop);
        // Whole: as tall as its text needs, inside the menu bar.
        QVERIFY(line->height() >= line->sizeHint().height());
        QVERIFY(line->geometry().bottom() < window.menuBar()->height());
        line->hide();
    }
}

void BoardZoomTest::keptSizeReadAsAStep_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<qreal>("taken");
    QTest::newRow("a step") << "2.5" << 2.5;
    QTest::newRow("between steps") << "1.7" << 1.5;
    QTest::newRow("above every step") << "9" << 4.0;
    QTest::newRow("below every step") << "0.5" << 1.0;
    QTest::newRow("negative") << "-2" << 1.0;
    QTest::newRow("not a number") << "nan" << 1.0;
    QTest::newRow("text") << "large" << 1.0;
    QTest::newRow("empty") << "" << 1.0;
}

// Whatever the settings file holds, the size read is one of the steps.
void BoardZoomTest::keptSizeReadAsAStep() {
    QFETCH(QString, kept);
    QFETCH(qreal, taken);
    {
        QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kolvash"),
                       QStringLiteral("kolvash"));
        file.setValue(QStringLiteral("boardSize"), kept);
    }
    QCOMPARE(rememberedZoom(), taken);
    rememberZoom(1.5);
    QCOMPARE(rememberedZoom(), 1.5);
}

void BoardZoomTest::eachTileWholeAndInPlace_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<bool>("highContrast");
    for (qreal zoom : kCheckedZooms)
        for (bool high : {false, true})
            QTest::addRow("%gx%s", zoom, high ? " high contrast" : "") << zoom << high;
}

// Every device pixel of the board, in play with a tile selected and the hint
// marks, and in the demonstration.
void BoardZoomTest::eachTileWholeAndInPlace() {
    QFETCH(qreal, zoom);
    QFETCH(bool, highContrast);
    MainWindow& window = *window_;
    chooseGameNumber(window, kReferenceGame);
    zoomTo(window, zoom);
    if (highContrast) window.viewMenu()->highContrastAction()->trigger();
    const TileStyle style{highContrast ? Look::highContrast : Look::standard, false};
    QCOMPARE(window.board()->size(), QSize(std::ceil(489 * zoom), std::ceil(454 * zoom)));
    QCOMPARE(window.board()->y(), window.menuBar()->height());
    QCOMPARE(window.height(), window.menuBar()->height() + window.board()->height());
    auto check = [&] {
        const QImage drawn = boardImage(window);
        const QImage expected = expectedBoard(window.game(), zoom, drawn.devicePixelRatio(), style);
        QCOMPARE(drawn.size(), expected.size());
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 differs").arg(x).arg(y)));
    };
    const Game& game = window.game();
    window.action(MenuItem::hints)->trigger();
    QTest::mouseClick(window.board(), Qt::LeftButton, {},
                      clickPoint(game, firstPair(game).first) * zoom);
    QCOMPARE(game.selected().value_or(-1), firstPair(game).first);
    check();
    // A blocked tile held down: peeked whole above the tiles on it.
    const QPoint blocked = clickPoint(game, peekableTile(game)) * zoom;
    QTest::mousePress(window.board(), Qt::LeftButton, {}, blocked);
    QVERIFY(game.peek());
    check();
    QTest::mouseRelease(window.board(), Qt::LeftButton, {}, blocked);
    window.action(MenuItem::demonstration)->trigger();
    check();
}

void BoardZoomTest::pressOnTheDrawnEdgeOfAFreeTilePicksIt_data() {
    QTest::addColumn<qreal>("zoom");
    for (qreal zoom : {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0}) QTest::addRow("%gx", zoom) << zoom;
}

// On the full board and after ten pairs of the deal's clearing order, every
// free tile is pressed on its drawn edge pixels (every other one), and again
// to let it go.
void BoardZoomTest::pressOnTheDrawnEdgeOfAFreeTilePicksIt() {
    QFETCH(qreal, zoom);
    MainWindow& window = *window_;
    chooseGameNumber(window, kReferenceGame);
    zoomTo(window, zoom);
    const Game& game = window.game();
    const qreal dpr = window.board()->devicePixelRatioF();
    int presses = 0;
    for (int taken = 0; taken <= 10; taken += 10) {
        for (int i = 0; i < taken; ++i) {
            const Step step = game.deal().steps[game.remaining() / 2 - 1];
            clickTile(window, step.first);
            clickTile(window, step.second);
        }
        for (int p = 0; p < kTiles; ++p) {
            if (!game.views()[p].visible || !isFree(game.board(), p)) continue;
            const std::vector<QPoint> edge = drawnEdge(game, p, zoom, dpr);
            QVERIFY2(!edge.empty(), qPrintable(QString::number(p)));
            for (size_t i = 0; i < edge.size(); i += 2) {
                const QPointF point((edge[i].x() + 0.5) / dpr, (edge[i].y() + 0.5) / dpr);
                clickAt(window.board(), point);
                if (game.selected() != p)
                    QFAIL(qPrintable(QStringLiteral("a press at device pixel %1,%2 did not pick "
                                                    "tile %3")
                                         .arg(edge[i].x())
                                         .arg(edge[i].y())
                                         .arg(p)));
                clickAt(window.board(), point);
                QVERIFY(!game.selected());
                ++presses;
            }
        }
    }
    qInfo("%d edge pixels pressed at %gx", presses, zoom);
}

void BoardZoomTest::accessibleTilesAreTheDrawnTiles_data() {
    pressOnTheDrawnEdgeOfAFreeTilePicksIt_data();
}

// What a magnifier following the focus is told: each tile's rectangle is its
// drawn picture, and the tile at a point is the one drawn there.
void BoardZoomTest::accessibleTilesAreTheDrawnTiles() {
    QFETCH(qreal, zoom);
    MainWindow& window = *window_;
    zoomTo(window, zoom);
    const Game& game = window.game();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.board());
    for (int p = 0; p < kTiles; ++p) {
        const Place at = placeAt(p, zoom);
        const QRect drawn(window.board()->mapToGlobal(QPoint(at.left, at.top)),
                          QSize(at.width, at.height));
        QCOMPARE(board->child(p)->rect(), drawn);
        const std::optional<QPoint> point = uncoveredPoint(game, p);
        if (!point) continue;
        const QPoint there = window.board()->mapToGlobal(QPointF(*point) * zoom).toPoint();
        QVERIFY2(
            board->childAt(there.x(), there.y()) == board->child(p),
            qPrintable(QStringLiteral("tile %1 at %2,%3").arg(p).arg(there.x()).arg(there.y())));
    }
}

void BoardZoomTest::cursorFrameStandsOut_data() {
    eachTileWholeAndInPlace_data();
}

// The keyboard cursor's frame around the face: 1, 3 and 2 pixels at the
// default size (black, yellow, black), each band wider with the board; its
// line next to the face stands out from the face, and one of its bands from
// the background.
void BoardZoomTest::cursorFrameStandsOut() {
    QFETCH(qreal, zoom);
    QFETCH(bool, highContrast);
    if (!QAccessible::isActive()) QSKIP("the frame is drawn only for assistive technology");
    MainWindow& window = *window_;
    chooseGameNumber(window, kReferenceGame);
    zoomTo(window, zoom);
    if (highContrast) window.viewMenu()->highContrastAction()->trigger();
    window.board()->setFocus();
    QTest::keyClick(window.board(), Qt::Key_Home);
    const int p = window.board()->keyboard().cursor();
    QVERIFY(p != kNoTile);
    const QImage image = boardImage(window);
    const qreal dpr = image.devicePixelRatio(), s = zoom * dpr;
    const Place at = placeAt(p, s);
    const QPoint faceLeft(at.left, at.top + 30 * s);
    const std::vector<QColor> out = rowOutward(image, faceLeft, qRound(6 * s));
    const QColor black(Qt::black), yellow(255, 214, 0);
    for (int i = 0; i < int(out.size()); ++i) {
        const QColor expected = i < qRound(s) || i >= qRound(4 * s) ? black : yellow;
        QCOMPARE(out[i], expected);
    }
    const QColor face = image.pixelColor(faceLeft + QPoint(qRound(2 * s), 0));
    const QColor background = image.pixelColor(1, 1);
    const double againstFace = contrast(black, face);
    const double againstBackground =
        std::max(contrast(black, background), contrast(yellow, background));
    qInfo("frame %g device px wide; against the face %.2f:1, against the background %.2f:1", 6 * s,
          againstFace, againstBackground);
    QVERIFY(againstFace >= 3);
    QVERIFY(againstBackground >= 3);
}

// The high-contrast background: one plain colour all round the board, at
// least 3:1 against the light body, the gold back and the black outer line
// of the tiles' edges, and another in the demonstration.
void BoardZoomTest::highContrastBackgroundStandsOutFromTheEdges() {
    MainWindow& window = *window_;
    chooseGameNumber(window, kReferenceGame);
    window.viewMenu()->highContrastAction()->trigger();
    auto backgroundOf = [&](const QImage& image) {
        const QColor colour = image.pixelColor(1, 1);
        for (const QPoint corner :
             {QPoint(image.width() - 2, 1), QPoint(1, image.height() - 2),
              QPoint(image.width() - 2, image.height() - 2), QPoint(image.width() / 2, 10)})
            if (image.pixelColor(corner) != colour) return QColor();
        return colour;
    };
    const QImage play = boardImage(window);
    const QColor background = backgroundOf(play);
    QVERIFY(background.isValid());
    // The right band of the top right tile is free of neighbours: its three
    // commonest colours are the edge's body, back and outer line.
    const qreal dpr = play.devicePixelRatio();
    const Place top = placeAt(kTiles - 1, dpr);
    QHash<QRgb, int> counts;
    for (int y = 12; y < 58; ++y)
        for (int x = 48; x < 56; ++x)
            ++counts[play.pixel(int(top.left + x * dpr), int(top.top + y * dpr))];
    QList<QRgb> colours = counts.keys();
    std::sort(colours.begin(), colours.end(),
              [&](QRgb a, QRgb b) { return counts[a] > counts[b]; });
    QVERIFY(colours.size() >= 3);
    double lowest = 100;
    for (int i = 0; i < 3; ++i) {
        const double ratio = contrast(QColor(colours[i]), background);
        qInfo("high contrast: edge colour %s, %.2f:1 against the background %s",
              qPrintable(QColor(colours[i]).name()), ratio, qPrintable(background.name()));
        lowest = std::min(lowest, ratio);
    }
    window.action(MenuItem::demonstration)->trigger();
    const QColor demonstration = backgroundOf(boardImage(window));
    qInfo("high contrast: background %s; demonstration %s, %.2f:1 against play",
          qPrintable(background.name()), qPrintable(demonstration.name()),
          contrast(background, demonstration));
    QVERIFY(lowest >= 3);
    QVERIFY(demonstration.isValid() && demonstration != background);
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
