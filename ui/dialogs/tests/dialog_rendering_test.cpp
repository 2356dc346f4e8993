// The four dialogs on scaled screens: at every screen DPI and scale factor
// each text lies inside its box, whole and uncovered, and looks as at 96 dpi,
// enlarged. Everything is measured from the rendered pixels.
//
// Each screen setting runs in a child process of this test (--measure): it
// opens the dialogs, finds the ink of every text control and prints it; the
// parent compares (rendering_support.h).
//
// To look at the dialogs: QT_FONT_DPI=120 dialog_rendering_test --measure --save DIR
#include "dialog_test_support.h"
#include "fonts.h"
#include "rendering_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace kolvash::ui::testing;
using kolvash::ui::testing::Dialog;

namespace {

const Dialog kDialogs[] = {Dialog::gameNumber, Dialog::stalemate, Dialog::congratulations,
                           Dialog::version};

// The ink of one text control, in pixels of the layout from its top-left.
struct Ink {
    QSizeF box;
    QRectF bounds;      // around every ink pixel; empty when there is none
    double shown = 1;   // the share of the label's ink that the dialog shows
    bool label = false; // labels are also drawn unclipped, to see any overflow
};

bool inkNear(const QImage& image, QPoint at) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && isInk(image.pixel(p))) return true;
        }
    return false;
}

// A label drawn four times as tall as its box shows all its text, overflow
// included; the dialog's own rendering must show every ink pixel of it.
Ink measureLabel(QLabel* label, const QImage& dialogImage, QPoint deviceOrigin) {
    const QSize box = label->size();
    label->resize(box.width(), box.height() * 4);
    const QImage tall = label->grab().toImage();
    label->resize(box);
    const QList<QPoint> ink = inkPixels(tall, tall.rect());
    int shown = 0;
    for (const QPoint& p : ink) shown += inkNear(dialogImage, deviceOrigin + p);
    const double scale = tall.devicePixelRatio();
    return {QSizeF(box), boundsOf(ink, {}, scale), ink.isEmpty() ? 0 : double(shown) / ink.size(),
            true};
}

// Buttons and the number box centre their text: measured as the dialog shows it.
Ink measureControl(QWidget* control, const QImage& dialogImage, QPoint deviceOrigin) {
    const double scale = dialogImage.devicePixelRatio();
    const QRect area(deviceOrigin, (QSizeF(control->size()) * scale).toSize());
    return {QSizeF(control->size()), boundsOf(inkPixels(dialogImage, area), deviceOrigin, scale)};
}

void printInk(const QString& name, const Ink& ink) {
    std::printf("ink %s %g %g %g %g %g %g %g %d\n", qPrintable(name), ink.box.width(),
                ink.box.height(), ink.bounds.left(), ink.bounds.top(), ink.bounds.right(),
                ink.bounds.bottom(), ink.shown, int(ink.label));
}

void measureOpenDialog(QDialog* dialog, const QString& saveTo) {
    if (auto* box = dialog->findChild<QLineEdit*>()) {
        box->setText(QStringLiteral("10000"));
        dialog->findChild<QPushButton*>()->setFocus(); // no text cursor in the box
    }
    const QImage image = dialog->grab().toImage();
    if (!saveTo.isEmpty()) image.save(QDir(saveTo).filePath(dialog->objectName() + ".png"));
    const double scale = image.devicePixelRatio();
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        const auto* asLabel = qobject_cast<QLabel*>(control);
        if (asLabel != nullptr && asLabel->text().isEmpty()) continue; // a picture
        if (!asLabel && !qobject_cast<QPushButton*>(control) && !qobject_cast<QLineEdit*>(control))
            continue;
        const QPoint origin = (QPointF(control->mapTo(dialog, QPoint())) * scale).toPoint();
        const Ink ink = asLabel ? measureLabel(static_cast<QLabel*>(control), image, origin)
                                : measureControl(control, image, origin);
        printInk(dialog->objectName() + '/' + control->objectName(), ink);
    }
}

// The child: the game's rounding of the scale factor, then every dialog once.
int measureAll(int argc, char* argv[]) {
    kolvash::ui::useWholeScaleFactors();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int save = args.indexOf(QStringLiteral("--save"));
    const QString saveTo = save > 0 && save + 1 < args.size() ? args[save + 1] : QString();
    QWidget owner;
    owner.setGeometry(100, 100, 489, 474);
    owner.show();
    for (Dialog which : kDialogs) {
        ModalVisit visit;
        openDialog(which, &owner, {150, 307}, visit,
                   [&](QDialog* dialog) { measureOpenDialog(dialog, saveTo); });
    }
    return 0;
}

using Measurements = QMap<QString, Ink>; // by "dialog/control"

Measurements parse(const QStringList& lines) {
    Measurements found;
    for (const QString& line : lines) {
        const QStringList f = line.split(' ');
        if (f.size() != 10 || f[0] != QLatin1String("ink")) continue;
        Ink ink{
            {f[2].toDouble(), f[3].toDouble()}, {}, f[8].toDouble(), f[9] == QLatin1String("1")};
        ink.bounds = QRectF(QPointF(f[4].toDouble(), f[5].toDouble()),
                            QPointF(f[6].toDouble(), f[7].toDouble()));
        found.insert(f[1], ink);
    }
    return found;
}

} // namespace

class DialogRenderingTest : public QObject {
    Q_OBJECT

    RunsInEverySetting runs_;
    QMap<QString, Measurements> measured_; // by setting

    // One row per setting and text control, the 96-dpi setting included or not.
    void addRows(bool withReference) {
        addSettingRows("control", measured_[kReferenceSetting].keys(), withReference);
    }

private slots:
    void initTestCase();
    void everyTextLiesWholeInsideItsBox_data();
    void everyTextLiesWholeInsideItsBox();
    void everyTextLooksAsAt96Dpi_data();
    void everyTextLooksAsAt96Dpi();
};

void DialogRenderingTest::initTestCase() {
    const QString failure = runs_.run({QStringLiteral("--measure")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    for (const ScreenSetting& setting : screenSettings())
        measured_[setting.name] = parse(runs_.lines(setting.name));
    // Every dialog's texts: prompt, box and two buttons; two, three and three.
    QCOMPARE(measured_[kReferenceSetting].size(), 12);
}

void DialogRenderingTest::everyTextLiesWholeInsideItsBox_data() {
    addRows(true);
}

void DialogRenderingTest::everyTextLiesWholeInsideItsBox() {
    QFETCH(QString, setting);
    QFETCH(QString, control);
    if (!runs_.skipped(setting).isEmpty()) QSKIP(qPrintable(runs_.skipped(setting)));
    QVERIFY2(measured_[setting].contains(control), "the control was not found");
    const Ink ink = measured_[setting][control];
    QVERIFY2(!ink.bounds.isEmpty(), "no text drawn");
    const QString where = describe(ink.bounds) + " in a box of " +
                          QString::number(ink.box.width()) + " x " +
                          QString::number(ink.box.height());
    // A label's unclipped text within its box; a centred text clear of the
    // control's edges, where the control would cut it.
    const double margin = ink.label ? 0 : 1;
    const QRectF inside = QRectF(QPointF(), ink.box).adjusted(margin, margin, -margin, -margin);
    QVERIFY2(inside.contains(ink.bounds), qPrintable("text outside its box: " + where));
    QVERIFY2(
        ink.shown >= 0.98,
        qPrintable(QStringLiteral("only %1 % of the text shown").arg(100 * ink.shown, 0, 'f', 1)));
}

void DialogRenderingTest::everyTextLooksAsAt96Dpi_data() {
    addRows(false);
}

void DialogRenderingTest::everyTextLooksAsAt96Dpi() {
    QFETCH(QString, setting);
    QFETCH(QString, control);
    if (!runs_.skipped(setting).isEmpty()) QSKIP(qPrintable(runs_.skipped(setting)));
    const QString moved = movedEdges(measured_[kReferenceSetting][control].bounds,
                                     measured_[setting].value(control).bounds);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
}

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--measure") == 0) return measureAll(argc, argv);
    QApplication app(argc, argv);
    DialogRenderingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialog_rendering_test.moc"
