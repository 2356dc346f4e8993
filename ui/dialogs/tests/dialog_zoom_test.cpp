// The dialogs at the board's zoom: at 1.5, 2 and 3 every box, text and picture
// sits where its place at 1, enlarged, puts it; every text is whole; the
// pictures are drawn from the caller's pixels. Measured from the rendered
// pixels and the controls' boxes, against the same dialogs at 1.
//
// The suite runs once more on a screen of scale factor 2, where the caller's
// pictures have twice the pixels.
//
// To look at the dialogs: dialog_zoom_test --save DIR (DIR/<factor>/<dialog>.png);
// as windows of the window system, each for some seconds over a stand-in for
// the zoomed main window: dialog_zoom_test --show ZOOM [SECONDS]
#include "dialog_test_support.h"
#include "dialogs.h"
#include "fonts.h"
#include "rendering_support.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <tuple>

using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

const QList<double> kZooms = {1.5, 2, 3};

const QStringList kDialogs = {QStringLiteral("gameNumberDialog"), QStringLiteral("stalemateNotice"),
                              QStringLiteral("congratulationsDialog"), QStringLiteral("versionBox"),
                              QStringLiteral("recordsDialog")};

// A picture as the caller hands it at `zoom`: 32 zoom device pixels of the
// screen square, black and `colour` alternating pixel by pixel, so that any
// resampling shows.
QImage pictureAt(double zoom, QColor colour) {
    const int side = qRound(32 * zoom * qApp->devicePixelRatio());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = side / 5; y < side / 2; ++y)
        for (int x = side / 8; x < side * 3 / 4; ++x)
            image.setPixelColor(x, y, (x + y) % 2 ? colour : Qt::black);
    return image;
}

RecordsSummary someRecords() {
    RecordsSummary summary{12, 7, 3, 4, {}};
    summary.last.push_back({4711, true, QStringLiteral("2026-12-18 21:05"), 0, false, false, 3});
    summary.last.push_back({10000, false, QStringLiteral("2026-12-18 20:41"), 12, true, true, 5});
    return summary;
}

// Opens the dialog named `name` at the current zoom, its pictures made for
// `pictureZoom`, and runs `act` on it while it is open.
void openAt(const QString& name, QWidget* owner, double pictureZoom,
            const std::function<void(QDialog*)>& act) {
    ModalVisit visit;
    answerNextModal(visit, act);
    const QPoint at = owner->frameGeometry().topLeft() + QPoint(150, 307);
    if (name == kDialogs[0]) {
        GameNumberDialog dialog(owner);
        dialog.ask();
    } else if (name == kDialogs[1]) {
        showStalemateNotice(owner, at, pictureAt(pictureZoom, Qt::red));
    } else if (name == kDialogs[2]) {
        askPlayAgain(owner, at, pictureAt(pictureZoom, Qt::red));
    } else if (name == kDialogs[3]) {
        showVersion(owner, pictureAt(pictureZoom, Qt::blue));
    } else {
        showRecords(owner, someRecords());
    }
}

// One part of a dialog: its box and, for a text, its ink, in pixels of the
// layout from the box's top-left.
struct Part {
    QRect box;
    QRectF ink;       // empty for pictures and the table
    double shown = 1; // the share of a label's ink that the dialog shows
    bool label = false;
    int pixels = 0;                         // the text's size
    Qt::Alignment anchor = Qt::AlignCenter; // how it is aligned in its box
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
// included; the dialog must show every ink pixel of it.
Part labelPart(QLabel* label, const QImage& dialogImage, QPoint deviceOrigin) {
    const QSize box = label->size();
    label->resize(box.width(), box.height() * 4);
    const QImage tall = label->grab().toImage();
    label->resize(box);
    const QList<QPoint> ink = inkPixels(tall, tall.rect());
    int shown = 0;
    for (const QPoint& p : ink) shown += inkNear(dialogImage, deviceOrigin + p);
    return {label->geometry(),
            boundsOf(ink, {}, tall.devicePixelRatio()),
            ink.isEmpty() ? 0 : double(shown) / ink.size(),
            true,
            QFontInfo(label->font()).pixelSize(),
            label->alignment()};
}

QMap<QString, Part> partsOf(QDialog* dialog) {
    if (auto* box = dialog->findChild<QLineEdit*>()) {
        box->setText(QStringLiteral("10000"));
        dialog->findChild<QPushButton*>()->setFocus(); // no text cursor in the box
    }
    const QImage image = dialog->grab().toImage();
    const double scale = image.devicePixelRatio();
    QMap<QString, Part> parts;
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QPoint origin = (QPointF(control->pos()) * scale).toPoint();
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && !label->text().isEmpty()) {
            parts[control->objectName()] = labelPart(label, image, origin);
        } else if (qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control)) {
            const QRect area(origin, (QSizeF(control->size()) * scale).toSize());
            const auto* box = qobject_cast<QLineEdit*>(control);
            parts[control->objectName()] = {control->geometry(),
                                            boundsOf(inkPixels(image, area), origin, scale),
                                            1,
                                            false,
                                            QFontInfo(control->font()).pixelSize(),
                                            box ? box->alignment() : Qt::AlignCenter};
        } else if (!control->objectName().isEmpty()) {
            parts[control->objectName()] = {control->geometry(), {}};
        }
    }
    return parts;
}

QString factorName(double zoom) {
    return QString::number(zoom);
}

// Empty when `seen` lies within `tolerance` of `at1` enlarged `zoom` times.
QRectF enlarged(const QRectF& r, double zoom) {
    return {r.topLeft() * zoom, r.size() * zoom};
}

// The point of a text that its alignment holds still, along one axis.
double anchorOf(double low, double high, bool atLow, bool atHigh) {
    return atLow ? low : atHigh ? high : (low + high) / 2;
}

// Empty when the ink `seen` has the size of `wanted` within `pixels`, give or
// take `spread` of it, and sits where its alignment `anchor` ties it: across
// within two pixels, down within `pixels`. Else both rectangles.
QString inkOff(const QRectF& wanted, const QRectF& seen, Qt::Alignment anchor, double pixels,
               double spread) {
    const auto across = [anchor](const QRectF& r) {
        return anchorOf(r.left(), r.right(), anchor & Qt::AlignLeft, anchor & Qt::AlignRight);
    };
    const auto down = [anchor](const QRectF& r) {
        return anchorOf(r.top(), r.bottom(), anchor & Qt::AlignTop, anchor & Qt::AlignBottom);
    };
    const bool off = qAbs(seen.width() - wanted.width()) > pixels + spread * wanted.width() ||
                     qAbs(seen.height() - wanted.height()) > pixels + spread * wanted.height() ||
                     qAbs(across(seen) - across(wanted)) > 2 ||
                     qAbs(down(seen) - down(wanted)) > pixels;
    return off ? "wanted " + describe(wanted) + ", here " + describe(seen) : QString();
}

int saveAll(const QString& folder) {
    QWidget owner;
    owner.setGeometry(100, 100, 489, 474);
    owner.show();
    for (double zoom : QList<double>{1, 1.5, 2, 2.5, 3, 4}) {
        setDialogScale(zoom);
        const QDir dir(QDir(folder).filePath(factorName(zoom)));
        QDir().mkpath(dir.path());
        for (const QString& name : kDialogs)
            openAt(name, &owner, zoom, [&](QDialog* d) {
                partsOf(d); // the same number in the box, the focus on a button
                d->grab().save(dir.filePath(name + ".png"));
            });
    }
    return 0;
}

int showAll(double zoom, int seconds) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Kolvash"));
    owner.setGeometry(40, 40, qRound(489 * zoom), qRound(454 * zoom));
    owner.show();
    setDialogScale(zoom);
    for (const QString& name : kDialogs)
        openAt(name, &owner, zoom, [&](QDialog* d) {
            QTest::qWait(seconds * 1000);
            d->done(QDialog::Accepted);
        });
    return 0;
}

} // namespace

class DialogZoomTest : public QObject {
    Q_OBJECT

    QWidget owner_;
    // By zoom and dialog: the client size and the parts.
    QMap<double, QMap<QString, QSize>> clients_;
    QMap<double, QMap<QString, QMap<QString, Part>>> parts_;

    // One row per zoom, dialog and part; or only the parts that show a text.
    void addPartRows(bool textsOnly);

private slots:
    void initTestCase();
    void cleanup() { setDialogScale(1); }
    void clientAreasAreEnlarged_data();
    void clientAreasAreEnlarged();
    void everyPartSitsAtItsPlaceEnlarged_data() { addPartRows(false); }
    void everyPartSitsAtItsPlaceEnlarged();
    void everyTextLiesWholeInsideItsBox_data() { addPartRows(true); }
    void everyTextLiesWholeInsideItsBox();
    void everyTextIsItsTextAt1Enlarged_data() { addPartRows(true); }
    void everyTextIsItsTextAt1Enlarged();
    void tableIsItsTableAt1Enlarged();
    void focusFramesAreEnlarged_data();
    void focusFramesAreEnlarged();
    void picturesShowTheCallersPixels_data();
    void picturesShowTheCallersPixels();
    void picturesOfAnotherSizeFillTheBox();
    void keptNumberDialogFollowsTheZoom();
    void factorsThatAreNoZoomCountAsOne();
};

void DialogZoomTest::initTestCase() {
    owner_.setGeometry(100, 100, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
    for (double zoom : QList<double>{1} + kZooms) {
        setDialogScale(zoom);
        for (const QString& name : kDialogs)
            openAt(name, &owner_, zoom, [&](QDialog* d) {
                clients_[zoom][name] = d->size();
                parts_[zoom][name] = partsOf(d);
            });
    }
    setDialogScale(1);
    // The prompt, box and two buttons; picture, label and button; picture,
    // label and two buttons; picture, two labels and button; two labels,
    // the table and a button.
    int parts = 0;
    for (const QString& name : kDialogs) parts += parts_[1][name].size();
    QCOMPARE(parts, 4 + 3 + 4 + 4 + 4);
}

void DialogZoomTest::addPartRows(bool textsOnly) {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("part");
    for (double zoom : kZooms)
        for (const QString& dialog : kDialogs)
            for (const QString& part : parts_[1][dialog].keys())
                if (!textsOnly || !parts_[1][dialog][part].ink.isEmpty())
                    QTest::addRow("%s: %s/%s", qPrintable(factorName(zoom)), qPrintable(dialog),
                                  qPrintable(part))
                        << zoom << dialog << part;
}

void DialogZoomTest::clientAreasAreEnlarged_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("dialog");
    for (double zoom : kZooms)
        for (const QString& dialog : kDialogs)
            QTest::addRow("%s: %s", qPrintable(factorName(zoom)), qPrintable(dialog))
                << zoom << dialog;
}

void DialogZoomTest::clientAreasAreEnlarged() {
    QFETCH(double, zoom);
    QFETCH(QString, dialog);
    const QSize at1 = clients_[1][dialog];
    const QSize seen = clients_[zoom][dialog];
    QVERIFY2(qAbs(seen.width() - at1.width() * zoom) <= 1 &&
                 qAbs(seen.height() - at1.height() * zoom) <= 1,
             qPrintable(QStringLiteral("%1 x %2 at 1, %3 x %4 here")
                            .arg(at1.width())
                            .arg(at1.height())
                            .arg(seen.width())
                            .arg(seen.height())));
}

void DialogZoomTest::everyPartSitsAtItsPlaceEnlarged() {
    QFETCH(double, zoom);
    QFETCH(QString, dialog);
    QFETCH(QString, part);
    QVERIFY2(parts_[zoom][dialog].contains(part), "the part was not found");
    // Each edge of a box rounds to a whole pixel: half a pixel off at most.
    const QString off = movedEdges(enlarged(parts_[1][dialog][part].box, zoom),
                                   parts_[zoom][dialog][part].box, 0.5);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void DialogZoomTest::everyTextLiesWholeInsideItsBox() {
    QFETCH(double, zoom);
    QFETCH(QString, dialog);
    QFETCH(QString, part);
    const Part seen = parts_[zoom][dialog].value(part);
    QVERIFY2(!seen.ink.isEmpty(), "no text drawn");
    const QString where = describe(seen.ink) + " in a box of " + QString::number(seen.box.width()) +
                          " x " + QString::number(seen.box.height());
    // A label's unclipped text within its box; a centred text clear of the
    // control's edges, where the control would cut it.
    const double margin = seen.label ? 0 : 1;
    const QRectF inside =
        QRectF(QPointF(), QSizeF(seen.box.size())).adjusted(margin, margin, -margin, -margin);
    QVERIFY2(inside.contains(seen.ink), qPrintable("text outside its box: " + where));
    QVERIFY2(
        seen.shown >= 0.98,
        qPrintable(QStringLiteral("only %1 % of the text shown").arg(100 * seen.shown, 0, 'f', 1)));
}

void DialogZoomTest::everyTextIsItsTextAt1Enlarged() {
    QFETCH(double, zoom);
    QFETCH(QString, dialog);
    QFETCH(QString, part);
    const Part at1 = parts_[1][dialog][part];
    const Part seen = parts_[zoom][dialog][part];
    // The same lines, broken at the same places, enlarged, and held where
    // their alignment holds them. Glyphs land on whole pixels, at 1 as here: a
    // pixel off at 1 is zoom pixels off here, and one more of this size's
    // own. Hinted at another size, they add up along a line (up to 2 % of its
    // length), and a text size rounded down to whole pixels (13 px at 1.5 is
    // 19, not 19.5) makes the text smaller by as much. A line broken elsewhere
    // (a letter, 13 px at 1) or a margin left at its width at 1 is off by more.
    const double wanted = at1.pixels * zoom;
    QVERIFY2(
        seen.pixels <= wanted && seen.pixels > wanted - 1,
        qPrintable(
            QStringLiteral("a text of %1 px at 1 is %2 px here").arg(at1.pixels).arg(seen.pixels)));
    const double shrink = (wanted - seen.pixels) / wanted;
    const QString off =
        inkOff(enlarged(at1.ink, zoom), seen.ink, seen.anchor, zoom + 1, 0.02 + shrink);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

namespace {

// The table's rows, header and columns, and whether every text fits its
// column unshortened.
struct TableLook {
    QList<int> rows;
    int header = 0;
    QList<int> columns;
    bool textsFit = true;
};

TableLook tableLook(const QTableWidget* table) {
    TableLook look;
    look.header = table->horizontalHeader()->height();
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->rowCount(); ++row) {
        look.rows << table->rowHeight(row);
        for (int column = 0; column < table->columnCount(); ++column)
            look.textsFit =
                look.textsFit && metrics.horizontalAdvance(table->item(row, column)->text()) <
                                     table->columnWidth(column);
    }
    for (int column = 0; column < table->columnCount(); ++column)
        look.columns << table->columnWidth(column);
    return look;
}

} // namespace

void DialogZoomTest::tableIsItsTableAt1Enlarged() {
    QMap<double, TableLook> looks;
    for (double zoom : QList<double>{1} + kZooms) {
        setDialogScale(zoom);
        openAt(kDialogs[4], &owner_, zoom,
               [&](QDialog* d) { looks[zoom] = tableLook(d->findChild<QTableWidget*>()); });
    }
    QVERIFY(looks[1].textsFit);
    for (double zoom : kZooms) {
        const TableLook& at1 = looks[1];
        const TableLook& seen = looks[zoom];
        QVERIFY2(seen.textsFit, qPrintable(factorName(zoom)));
        // Rows and the header to the pixel; columns, fitted to their texts
        // with a pixel of the style's own at each side, within 5 %.
        QVERIFY2(qAbs(seen.header - at1.header * zoom) <= 1, qPrintable(factorName(zoom)));
        for (int row = 0; row < at1.rows.size(); ++row)
            QVERIFY2(
                qAbs(seen.rows[row] - at1.rows[row] * zoom) <= 1,
                qPrintable(
                    QStringLiteral("%1: row %2 of %3 px").arg(zoom).arg(row).arg(seen.rows[row])));
        for (int column = 0; column < at1.columns.size(); ++column)
            QVERIFY2(qAbs(seen.columns[column] - at1.columns[column] * zoom) <=
                         0.05 * at1.columns[column] * zoom,
                     qPrintable(QStringLiteral("%1: column %2 of %3 px")
                                    .arg(zoom)
                                    .arg(column)
                                    .arg(seen.columns[column])));
    }
}

void DialogZoomTest::focusFramesAreEnlarged_data() {
    QTest::addColumn<double>("zoom");
    for (double zoom : QList<double>{1} + kZooms) QTest::addRow("%g", zoom) << zoom;
}

// The focus frame, a line of one pixel three pixels inside the button at 1:
// here as far in and as thick as that, enlarged, to the nearest device pixel.
void DialogZoomTest::focusFramesAreEnlarged() {
    QFETCH(double, zoom);
    setDialogScale(zoom);
    QImage drawn;
    QRgb highlight = 0;
    openAt(kDialogs[3], &owner_, zoom, [&](QDialog* d) {
        auto* ok = d->findChild<QPushButton*>();
        if (QTest::qWaitForWindowActive(d)) ok->setFocus();
        highlight = ok->palette().color(QPalette::Highlight).rgb();
        drawn = ok->grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
    QList<QPoint> frame;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) == highlight) frame << QPoint(x, y);
    QVERIFY2(!frame.isEmpty(), "no focus frame");
    const double scale = drawn.devicePixelRatio();
    const QRectF bounds = boundsOf(frame, {}, scale);
    const QRectF button(QPointF(), QSizeF(drawn.size()) / scale);
    const double inset = 3 * zoom;
    QVERIFY2(qAbs(bounds.left() - inset) <= 0.5 && qAbs(bounds.top() - inset) <= 0.5 &&
                 qAbs(button.right() - bounds.right() - inset) <= 0.5 &&
                 qAbs(button.bottom() - bounds.bottom() - inset) <= 0.5,
             qPrintable(describe(bounds) + " in a button of " + describe(button)));
    // The line's thickness, across the middle of its left side.
    const int middle = qRound(drawn.height() / 2.0);
    int thickness = 0;
    for (const QPoint& p : frame) thickness += p.y() == middle && p.x() < drawn.width() / 2;
    QCOMPARE(thickness, qMax(1, qRound(zoom * scale)));
}

void DialogZoomTest::picturesShowTheCallersPixels_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("dialog");
    for (double zoom : QList<double>{1, 1.5, 2, 2.5, 3, 4})
        for (const QString& dialog : kDialogs.mid(1, 3))
            QTest::addRow("%s: %s", qPrintable(factorName(zoom)), qPrintable(dialog))
                << zoom << dialog;
}

void DialogZoomTest::picturesShowTheCallersPixels() {
    QFETCH(double, zoom);
    QFETCH(QString, dialog);
    setDialogScale(zoom);
    const QImage given = pictureAt(zoom, dialog == kDialogs[3] ? Qt::blue : Qt::red);
    QImage drawn;
    QSize box;
    openAt(dialog, &owner_, zoom, [&](QDialog* d) {
        auto* view = d->findChild<QLabel*>(dialog == kDialogs[3] ? "programIcon" : "noticePicture");
        box = view->size();
        drawn = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    });
    QCOMPARE(box, QSize(qRound(32 * zoom), qRound(32 * zoom)));
    QCOMPARE(drawn.size(), given.size());
    int wrong = 0;
    for (int y = 0; y < given.height(); ++y)
        for (int x = 0; x < given.width(); ++x)
            wrong += qAlpha(given.pixel(x, y)) == 255 && drawn.pixel(x, y) != given.pixel(x, y);
    QCOMPARE(wrong, 0);
}

void DialogZoomTest::picturesOfAnotherSizeFillTheBox() {
    // A caller still handing the 32-pixel picture: blocks where they divide
    // the box, smoothed where they do not; never cut or left small.
    for (double zoom : {2.0, 1.5}) {
        setDialogScale(zoom);
        const QImage given = pictureAt(1 / qApp->devicePixelRatio(), Qt::red);
        QImage drawn;
        ModalVisit visit;
        answerNextModal(visit, [&](QDialog* d) {
            drawn = d->findChild<QLabel*>("programIcon")
                        ->grab()
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32);
        });
        showVersion(&owner_, given);
        const int side = qRound(32 * zoom * qApp->devicePixelRatio());
        QCOMPARE(drawn.size(), QSize(side, side));
        const QImage nearest = given.scaled(side, side).convertToFormat(QImage::Format_ARGB32);
        const bool blocks = side % given.width() == 0;
        int unlikeBlocks = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                unlikeBlocks +=
                    qAlpha(nearest.pixel(x, y)) == 255 && drawn.pixel(x, y) != nearest.pixel(x, y);
        QCOMPARE(unlikeBlocks == 0, blocks);
        // Smoothing blends the red and the black: dark reds that the picture lacks.
        int blends = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = drawn.pixel(x, y);
                blends += qAlpha(p) == 255 && qRed(p) > 40 && qRed(p) < 215;
            }
        QCOMPARE(blends > side, !blocks);
    }
}

void DialogZoomTest::keptNumberDialogFollowsTheZoom() {
    auto* dialog = new GameNumberDialog(&owner_);
    const auto look = [&] {
        QImage image;
        QSize size;
        QRect box;
        bool active = false;
        ModalVisit visit;
        answerNextModal(visit, [&](QDialog* d) {
            size = d->size();
            box = d->findChild<QLineEdit*>()->geometry();
            // No blinking text cursor: the focus on OK, once the dialog is
            // active (a first opening is activated only after it shows).
            active = QTest::qWaitForWindowActive(d);
            d->findChild<QPushButton*>()->setFocus();
            image = d->grab().toImage();
        });
        dialog->ask();
        return std::tuple{active ? image : QImage(), size, box};
    };
    const auto [first, size1, box1] = look();
    setDialogScale(2);
    const auto [second, size2, box2] = look();
    setDialogScale(1);
    const auto [third, size3, box3] = look();
    delete dialog;
    QVERIFY2(!first.isNull() && !third.isNull(), "the dialog did not become active");
    QCOMPARE(size1, QSize(304, 165));
    QCOMPARE(box1, QRect(104, 72, 81, 33));
    QCOMPARE(size2, QSize(608, 330));
    QCOMPARE(box2, QRect(208, 144, 162, 66));
    QCOMPARE(size3, size1);
    QCOMPARE(box3, box1);
    QVERIFY2(third == first, "back at 1 the dialog looks otherwise than at first");
}

void DialogZoomTest::factorsThatAreNoZoomCountAsOne() {
    for (double wrong : {0.0, -2.0, qQNaN(), qInf()}) {
        setDialogScale(3);
        setDialogScale(wrong);
        QCOMPARE(dialogScale(), 1.0);
    }
}

int main(int argc, char* argv[]) {
    // The game's rounding of the screen's scale factor: QT_FONT_DPI=144 is a
    // screen of scale 2, as Xft.dpi 144 is to the game.
    useWholeScaleFactors();
    QApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--save") == 0) return saveAll(QString::fromLocal8Bit(argv[i + 1]));
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--show") == 0)
            return showAll(QString::fromLatin1(argv[i + 1]).toDouble(),
                           i + 2 < argc ? QString::fromLatin1(argv[i + 2]).toInt() : 3);
    DialogZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialog_zoom_test.moc"
