// The menu on scaled screens: at every screen DPI and scale factor the menu
// bar and the open Game drop-down show every caption and shortcut whole, and
// look as at 96 dpi, enlarged: the same texts at the same places, in menus of
// the same size in pixels of the layout. Everything is measured from the
// rendered pixels.
//
// Each screen setting runs in a child process of this test (--measure): it
// opens the game's window, measures the menu bar, opens the drop-down with
// Alt+G as a player does, measures it and prints what it found; the parent
// compares (rendering_support.h).
//
// To look at the menus: QT_FONT_DPI=144 ui_menu_rendering_test --measure --save DIR
#include "rendering_support.h"
#include "window_driver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// Every text of the menu, by the name its rows carry.
struct Entry {
    const char* name;
    MenuItem item;
    bool shortcut = false; // the shortcut column's text instead of the caption
};

const Entry kBarEntries[] = {{"bar: game", MenuItem::gameMenu},
                             {"bar: version", MenuItem::about},
                             {"bar: more", MenuItem::moreMenu}};

const Entry kDropDownEntries[] = {
    {"new game", MenuItem::newGame},
    {"choose game", MenuItem::chooseGame},
    {"back to start", MenuItem::backToStart},
    {"undo", MenuItem::undo},
    {"undo: F2", MenuItem::undo, true},
    {"hints", MenuItem::hints},
    {"hints: F3", MenuItem::hints, true},
    {"demonstration", MenuItem::demonstration},
    {"quit", MenuItem::quit},
};

// The menus' black text and its smoothed edges; the bar's grey lower edge
// (214) stays lighter. The frame lies outside the measured part of an entry.
bool isMenuInk(QRgb colour) {
    return qGray(colour) < 200;
}

// The ink of one text, in pixels of the layout from its entry's top-left.
struct Ink {
    QSizeF box;       // the entry
    QRectF bounds;    // round every ink pixel; empty when there is none
    double whole = 0; // the width of the whole text (the drop-down's, drawn wide)
};

// The ink of an entry with a shortcut split at its widest gap: the caption
// left of it, the shortcut right of it.
QList<QPoint> textOfEntry(const QList<QPoint>& ink, bool shortcut) {
    QList<int> columns;
    for (const QPoint& p : ink) columns << p.x();
    std::sort(columns.begin(), columns.end());
    int splitAt = columns.isEmpty() ? 0 : columns.last() + 1, widest = 0;
    for (qsizetype i = 1; i < columns.size(); ++i)
        if (columns[i] - columns[i - 1] > widest) {
            widest = columns[i] - columns[i - 1];
            splitAt = columns[i];
        }
    QList<QPoint> part;
    for (const QPoint& p : ink)
        if ((p.x() >= splitAt) == shortcut) part << p;
    return part;
}

// One menu as drawn: its image and where each action's entry lies.
struct DrawnMenu {
    QImage image;
    std::function<QRect(QAction*)> entryOf;
};

// The ink of each entry's text, with the size of its entry.
QList<Ink> measureEntries(const DrawnMenu& menu, const MainWindow& window,
                          std::span<const Entry> entries) {
    const double scale = menu.image.devicePixelRatio();
    QList<Ink> measured;
    for (const Entry& entry : entries) {
        QAction* action = window.action(entry.item);
        const QRect box = menu.entryOf(action);
        const QPoint origin = (QPointF(box.topLeft()) * scale).toPoint();
        // The frame, the separators and the bar's lines pass along the
        // entries' edges, blended into them at fractional scale factors.
        const QRectF inner = QRectF(box).adjusted(2, 2, -2, -2);
        const QRect area((inner.topLeft() * scale).toPoint(), (inner.size() * scale).toSize());
        QList<QPoint> ink = inkPixels(menu.image, area, isMenuInk);
        if (!action->shortcut().isEmpty()) ink = textOfEntry(ink, entry.shortcut);
        measured << Ink{QSizeF(box.size()), boundsOf(ink, origin, scale)};
    }
    return measured;
}

void printInk(std::span<const Entry> entries, const QList<Ink>& measured) {
    for (qsizetype i = 0; i < measured.size(); ++i) {
        const Ink& ink = measured[i];
        std::printf("ink %s|%g %g %g %g %g %g %g\n", entries[i].name, ink.box.width(),
                    ink.box.height(), ink.bounds.left(), ink.bounds.top(), ink.bounds.right(),
                    ink.bounds.bottom(), ink.whole);
    }
}

void printSize(const char* name, const QImage& image) {
    const double scale = image.devicePixelRatio();
    std::printf("size %s|%g %g %d %d\n", name, image.width() / scale, image.height() / scale,
                image.width(), image.height());
}

QImage grabbed(QWidget* widget, const QString& saveTo, const QString& name) {
    const QImage image = widget->grab().toImage();
    if (!saveTo.isEmpty()) image.save(QDir(saveTo).filePath(name + ".png"));
    return image;
}

// Opens the Game drop-down with Alt+G, as a player does, and draws it.
std::optional<DrawnMenu> openDropDown(MainWindow& window, const QString& saveTo,
                                      const QString& name) {
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QMenu* dropDown = window.action(MenuItem::gameMenu)->menu();
    if (!QTest::qWaitFor([&] { return dropDown->isVisible(); })) return std::nullopt;
    // The keys highlight the first entry; the measure is of the plain ones.
    dropDown->setActiveAction(nullptr);
    return DrawnMenu{grabbed(dropDown, saveTo, name),
                     [dropDown](QAction* a) { return dropDown->actionGeometry(a); }};
}

// The drop-down as opened, its texts' whole widths from the same drop-down
// opened again three times as wide, where nothing need be cut.
bool measureDropDown(MainWindow& window, const QString& saveTo) {
    const std::optional<DrawnMenu> opened = openDropDown(window, saveTo, "drop-down");
    if (!opened) return false;
    printSize("drop-down", opened->image);
    QList<Ink> measured = measureEntries(*opened, window, kDropDownEntries);
    QMenu* dropDown = window.action(MenuItem::gameMenu)->menu();
    dropDown->hide();
    dropDown->setMinimumWidth(3 * dropDown->width());
    const std::optional<DrawnMenu> wide = openDropDown(window, saveTo, "drop-down drawn wide");
    if (!wide) return false;
    const QList<Ink> whole = measureEntries(*wide, window, kDropDownEntries);
    for (qsizetype i = 0; i < measured.size(); ++i) measured[i].whole = whole[i].bounds.width();
    printInk(kDropDownEntries, measured);
    return true;
}

// The child: the game's scaling and fonts, its window, its two menus. The bar
// does not cut its entries (what does not fit would move to an extension), so
// its whole widths are not measured.
int measureMenus(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    useGameFonts();
    const QStringList args = QApplication::arguments();
    const int save = args.indexOf(QStringLiteral("--save"));
    const QString saveTo = save > 0 && save + 1 < args.size() ? args[save + 1] : QString();
    const auto window = std::make_unique<MainWindow>();
    window->start();
    window->show();
    // On an X server without a window manager nothing else gives the window
    // the keyboard, which Alt+G needs.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        std::fputs("the window did not become active\n", stderr);
        return 1;
    }
    // With a pair taken, another taken and undone, every entry is enabled and
    // drawn in black: the thin grey strokes of disabled ones fade at 96 dpi
    // and not at 192.
    const auto [first, second] = firstPair(window->game());
    clickTile(*window, first);
    clickTile(*window, second);
    const Step next = window->game().deal().steps[kPairs - 2];
    clickTile(*window, next.first);
    clickTile(*window, next.second);
    window->action(MenuItem::undo)->trigger();
    QMenuBar* bar = window->menuBar();
    const DrawnMenu drawnBar{grabbed(bar, saveTo, QStringLiteral("bar")),
                             [bar](QAction* a) { return bar->actionGeometry(a); }};
    printSize("bar", drawnBar.image);
    printInk(kBarEntries, measureEntries(drawnBar, *window, kBarEntries));
    if (!measureDropDown(*window, saveTo)) {
        std::fputs("Alt+G did not open the drop-down\n", stderr);
        return 1;
    }
    return 0;
}

struct Measurements {
    QMap<QString, Ink> texts;    // by entry
    QMap<QString, QSizeF> sizes; // "bar", "drop-down"; in pixels of the layout
    QMap<QString, QSize> device; // the same in device pixels
};

QList<double> numbers(const QString& text) {
    QList<double> values;
    for (const QString& field : text.split(' ')) values << field.toDouble();
    return values;
}

Measurements parse(const QStringList& lines) {
    Measurements found;
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf('|'), space = line.indexOf(' ');
        if (bar < 0 || space < 0) continue;
        const QString kind = line.left(space), name = line.mid(space + 1, bar - space - 1);
        const QList<double> v = numbers(line.mid(bar + 1));
        if (kind == QLatin1String("ink") && v.size() == 7)
            found.texts.insert(
                name, {{v[0], v[1]}, QRectF(QPointF(v[2], v[3]), QPointF(v[4], v[5])), v[6]});
        if (kind == QLatin1String("size") && v.size() == 4) {
            found.sizes.insert(name, {v[0], v[1]});
            found.device.insert(name, QSize(int(v[2]), int(v[3])));
        }
    }
    return found;
}

} // namespace

class MenuRenderingTest : public QObject {
    Q_OBJECT

    RunsInEverySetting runs_;
    QMap<QString, Measurements> measured_; // by setting

    // One row per setting and text, or per setting and menu; the 96-dpi
    // setting included or not.
    void addRows(bool withReference, const QStringList& names) {
        addSettingRows("name", names, withReference);
    }
    QStringList texts() const { return measured_[kReferenceSetting].texts.keys(); }

private slots:
    void initTestCase();
    void everyTextIsWholeInsideItsEntry_data();
    void everyTextIsWholeInsideItsEntry();
    void everyTextLooksAsAt96Dpi_data();
    void everyTextLooksAsAt96Dpi();
    void everyMenuHasItsSizeAt96Dpi_data();
    void everyMenuHasItsSizeAt96Dpi();
};

void MenuRenderingTest::initTestCase() {
    const QString failure = runs_.run({QStringLiteral("--measure")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    for (const ScreenSetting& setting : screenSettings()) {
        measured_[setting.name] = parse(runs_.lines(setting.name));
        const QSize menu = measured_[setting.name].device.value(QStringLiteral("drop-down"));
        qInfo("%s: drop-down %d x %d device pixels", setting.name, menu.width(), menu.height());
    }
    // Three entries on the bar; seven in the drop-down, two with shortcuts.
    QCOMPARE(measured_[kReferenceSetting].texts.size(), 12);
}

void MenuRenderingTest::everyTextIsWholeInsideItsEntry_data() {
    addRows(true, texts());
}

void MenuRenderingTest::everyTextIsWholeInsideItsEntry() {
    QFETCH(QString, setting);
    QFETCH(QString, name);
    if (!runs_.skipped(setting).isEmpty()) QSKIP(qPrintable(runs_.skipped(setting)));
    QVERIFY2(measured_[setting].texts.contains(name), "the entry was not found");
    const Ink ink = measured_[setting].texts[name];
    QVERIFY2(!ink.bounds.isEmpty(), "no text drawn");
    // Clear of the entry's edges, where the menu would cut it.
    const QRectF inside = QRectF(QPointF(), ink.box).adjusted(1, 1, -1, -1);
    QVERIFY2(inside.contains(ink.bounds),
             qPrintable("text outside its entry: " + describe(ink.bounds) + " in " +
                        QString::number(ink.box.width()) + " x " +
                        QString::number(ink.box.height())));
    // An elided caption ("ゲームの選…G)...") is narrower than the whole one
    // by two characters less an ellipsis, several pixels. (The bar has no
    // whole width: it does not cut its entries.)
    if (ink.whole > 0)
        QVERIFY2(qAbs(ink.bounds.width() - ink.whole) <= 1,
                 qPrintable(QStringLiteral("%1 pixels wide, the whole text %2")
                                .arg(ink.bounds.width())
                                .arg(ink.whole)));
}

void MenuRenderingTest::everyTextLooksAsAt96Dpi_data() {
    addRows(false, texts());
}

void MenuRenderingTest::everyTextLooksAsAt96Dpi() {
    QFETCH(QString, setting);
    QFETCH(QString, name);
    if (!runs_.skipped(setting).isEmpty()) QSKIP(qPrintable(runs_.skipped(setting)));
    // The shortcuts' Latin capitals are hinted 8 pixels tall at 12 pixels and
    // 9 at 18 and 24, their tops up to two and a half pixels higher.
    const QString moved = movedEdges(measured_[kReferenceSetting].texts[name].bounds,
                                     measured_[setting].texts.value(name).bounds, 2.5);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
}

void MenuRenderingTest::everyMenuHasItsSizeAt96Dpi_data() {
    addRows(false, {QStringLiteral("bar"), QStringLiteral("drop-down")});
}

void MenuRenderingTest::everyMenuHasItsSizeAt96Dpi() {
    QFETCH(QString, setting);
    QFETCH(QString, name);
    if (!runs_.skipped(setting).isEmpty()) QSKIP(qPrintable(runs_.skipped(setting)));
    const QSizeF at96 = measured_[kReferenceSetting].sizes[name];
    const QSizeF here = measured_[setting].sizes.value(name);
    // A fractional factor may round the device size up by a pixel.
    QVERIFY2(qAbs(here.width() - at96.width()) <= 1 && qAbs(here.height() - at96.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2 pixels of the layout, at 96 dpi %3 x %4")
                            .arg(here.width())
                            .arg(here.height())
                            .arg(at96.width())
                            .arg(at96.height())));
}

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--measure") == 0) return measureMenus(argc, argv);
    QApplication app(argc, argv);
    MenuRenderingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "menu_rendering_test.moc"
