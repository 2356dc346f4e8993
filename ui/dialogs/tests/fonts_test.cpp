// The game's fonts: the proportional Gothic in pixel sizes, the menu set in it,
// and the start-up warning when no Japanese font is installed.
#include "dialog_test_support.h"
#include "fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// Warnings are counted by this package name, since each one is expected to say what to install. A
// line of error output without it is not counted, so other messages from Qt or the platform do not
// disturb the test.
const QString kMissingPackage = QStringLiteral("fonts-ipafont-gothic");

struct Run {
    bool finished = false;
    int exitCode = -1;
    QStringList errorLines;
};

// The real program up to its first painted frame on the offscreen platform,
// with `extra` added to its environment.
Run runGame(const QProcessEnvironment& extra) {
    // The values in `extra` go in last because inserting an environment replaces variables of the
    // same name. A test can therefore override both the inherited environment and the two settings
    // made here.
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KOLVASH_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(extra);
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(KOLVASH_PROGRAM), {});
    Run run;
    // Waits up to 60000 ms, one minute. The exit code means something only when this returned
    // true, so callers check `finished` first.
    run.finished = game.waitForFinished(60000);
    run.exitCode = game.exitCode();
    // Skipping empty parts drops the empty string that split() would give after the last newline,
    // so an ordinary line of output is one entry.
    run.errorLines =
        QString::fromLocal8Bit(game.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    if (!run.finished) game.kill();
    return run;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in `_data` is no test itself: it fills the
// table for the slot of the same name, which then runs once per row.
class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void gothicFontIsTheProportionalJapaneseGothicInPixels_data();
    void gothicFontIsTheProportionalJapaneseGothicInPixels();
    void menusAreSetInTheGothic();
    void warnsOnceWhenNoJapaneseFontIsInstalled_data();
    void warnsOnceWhenNoJapaneseFontIsInstalled();
};

void FontsTest::gothicFontIsTheProportionalJapaneseGothicInPixels_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixels");
    // Pixels are points times 96/72, so 9.75 pt gives 13 and 11.25 pt gives 15. The first row
    // spells out std::tuple to fix the list's type for the rest. The row name includes "bold"
    // because 9 pt appears in both weights.
    for (auto [points, bold, pixels] : {std::tuple{9.0, false, 12},
                                        {9.0, true, 12},
                                        {9.75, false, 13},
                                        {11.25, false, 15},
                                        {12.0, true, 16},
                                        {18.0, true, 24}})
        QTest::addRow("%.2f pt%s", points, bold ? " bold" : "") << points << bold << pixels;
}

void FontsTest::gothicFontIsTheProportionalJapaneseGothicInPixels() {
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, pixels);
    const QFont font = gothicFont(points, bold);
    // QFontInfo describes the font that was really found, not the one asked for, so a silent
    // substitution shows up here.
    const QFontInfo used(font);
    QVERIFY2(isGothicFamily(used.family()), qPrintable(used.family()));
    QVERIFY(!used.fixedPitch());
    QCOMPARE(used.pixelSize(), pixels);
    QCOMPARE(used.bold(), bold);
    QVERIFY(isGothicFamily(drawingFamily(font, QStringLiteral("ゲーム"))));
}

void FontsTest::menusAreSetInTheGothic() {
    // Called before any widget is made, so that the bar and the menu pick up the game's fonts when
    // they are polished below.
    useGameFonts();
    QMenuBar bar;
    QMenu* menu = bar.addMenu(QStringLiteral("ゲーム(&G)"));
    menu->addAction(QStringLiteral("新しいゲーム(&N)"));
    // Without it the menu fell back to the fixed-pitch IPAGothic. A widget
    // takes the font of its class when it is polished, before it is shown.
    for (QWidget* widget : {static_cast<QWidget*>(&bar), static_cast<QWidget*>(menu)}) {
        widget->ensurePolished();
        const QFontInfo used(widget->font());
        QVERIFY2(isGothicFamily(used.family()), qPrintable(used.family()));
        QVERIFY(!used.fixedPitch());
        // 9 pt at 96 dpi: 9 * 96 / 72 = 12.
        QCOMPARE(used.pixelSize(), 12);
        const QString face = drawingFamily(widget->font(), QStringLiteral("新しいゲーム"));
        QVERIFY2(isGothicFamily(face), qPrintable(face));
    }
}

void FontsTest::warnsOnceWhenNoJapaneseFontIsInstalled_data() {
    QTest::addColumn<bool>("fontsHidden");
    QTest::newRow("fonts hidden") << true;
    QTest::newRow("fonts installed") << false;
}

void FontsTest::warnsOnceWhenNoJapaneseFontIsInstalled() {
    QFETCH(bool, fontsHidden);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment extra;
    // The other row leaves the environment alone, so it counts on a Japanese font being installed
    // on the machine.
    if (fontsHidden) {
        // A fontconfig set-up that names no font folder: no face at all.
        const QString config = folder.filePath(QStringLiteral("fonts.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The cache goes into the temporary folder too, which keeps this run away from the user's
        // own font cache.
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig><cachedir>" +
                   folder.filePath(QStringLiteral("cache")).toUtf8() +
                   "</cachedir></fontconfig>\n");
        // Closing flushes the text to disk before the game starts and reads it.
        file.close();
        extra.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    }
    const Run run = runGame(extra);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0); // the game goes on
    const QStringList warnings = run.errorLines.filter(kMissingPackage);
    // A failed comparison leaves the test here, so first() below is reached only with exactly one
    // warning in the list.
    QCOMPARE(warnings.size(), fontsHidden ? 1 : 0);
    if (fontsHidden)
        QVERIFY2(warnings.first().contains(QStringLiteral("Japanese")),
                 qPrintable(warnings.first()));
}

// The Q_OBJECT class is defined in a .cpp file, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
