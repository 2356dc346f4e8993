// The stalemate notice, the congratulations and the version box: their
// frames, controls, pictures, places and ways out.
#include "dialog_test_support.h"

#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kolvash::ui::testing;
using kolvash::ui::testing::Dialog;

namespace {

// Tells whether the view, drawn at its screen's scale, shows every opaque
// picture pixel as a block of exactly that colour (nearest neighbour, no blur).
// The suite runs once more at scale factor 2, where a smoothing view fails.
bool drawnCrisply(QWidget* view, const QImage& picture) {
    // The grabbed image is in device pixels. Converting it to ARGB32 makes its pixels comparable
    // with the QRgb values read from the picture.
    const QImage device = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int scale = qRound(device.devicePixelRatio());
    // This also guards the loops: with the sizes in step, x / scale and y / scale stay inside the
    // picture.
    if (device.size() != picture.size() * scale) return false;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            // At scale 2 a picture of 32 x 32 is drawn as 64 x 64, and device pixel 5,7 must have
            // the colour of picture pixel 2,3. Pixels that are not fully opaque are skipped,
            // because the view's background shows through them.
            const QRgb wanted = picture.pixel(x / scale, y / scale);
            if (qAlpha(wanted) == 255 && device.pixel(x, y) != wanted) return false;
        }
    return true;
}

QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// One row of the expected layout. `box` is relative to the control's parent, as
// QWidget::geometry() is. Unlike the tables of a single test, this type is used both as a data
// column and by mismatchesIn().
struct Control {
    const char* name;
    QRect box;
    QString text;
    int pixels; // the font's size in pixels of the layout; 0 for pictures
    bool bold;
};

// Compares every control of `dialog` with its row; failures are returned as
// text because the dialog is inspected from inside its modal loop.
QString mismatchesIn(QDialog* dialog, const QList<Control>& table) {
    // Collects every difference instead of stopping at the first, so one run shows all that is
    // wrong with a layout. An empty result means that all rows match.
    QStringList wrong;
    for (const Control& c : table) {
        QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(c.name));
        // A missing control is noted and its row left at once, since the checks below need the
        // widget.
        if (w == nullptr) {
            wrong << QStringLiteral("%1 missing").arg(c.name);
            continue;
        }
        if (w->geometry() != c.box) wrong << QStringLiteral("%1 geometry").arg(c.name);
        // A label that shows a picture has an empty text, which equals the empty string in the
        // picture rows.
        if (w->property("text").toString() != c.text)
            wrong << QStringLiteral("%1 text").arg(c.name);
        const QFontInfo used(w->font());
        // Zero pixels marks a picture row, whose font is never drawn and so is not checked.
        const bool fontRight =
            c.pixels == 0 || (isGothicFamily(used.family()) && used.pixelSize() == c.pixels &&
                              used.bold() == c.bold);
        if (!fontRight)
            wrong << QStringLiteral("%1 font %2 %3 px")
                         .arg(c.name, used.family())
                         .arg(used.pixelSize());
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

// The tests open each dialog through openDialog(), whose visitor runs while the dialog is modal.
// The visitors only press buttons or copy what they see into locals, and the checks follow after
// the return. There a failing check ends the test itself, and the dialog is no longer touched.
class NoticeDialogsTest : public QObject {
    Q_OBJECT

    QWidget owner_;

private slots:
    void initTestCase();
    void framesAndControls_data();
    void framesAndControls();
    void windowIconIsMadeOnce();
    void picturesShowTheGivenImageCrisply();
    void defaultFontDrawsJapaneseInTheGothic();
    void okClosesTheNotices();
    void congratulationsWaysOut_data();
    void congratulationsWaysOut();
    void noticesOpenAtTheGivenOuterTopLeft_data();
    void noticesOpenAtTheGivenOuterTopLeft();
    void versionBoxIsCentredOverTheOwner();
};

// The frame of the owner has to exist before versionBoxIsCentredOverTheOwner() compares centres
// with it, hence the wait until the window is exposed.
void NoticeDialogsTest::initTestCase() {
    owner_.setGeometry(200, 150, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
}

// Each row holds the dialog, its object name and caption, the size of its client area and the
// controls expected in it. Controls are found by object name, so a renamed one is reported as
// missing.
void NoticeDialogsTest::framesAndControls_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<Control>>("controls");
    // Font sizes: 9.75 pt, 9 pt (also the default), 12 pt and 11.25 pt at 96 dpi.
    QTest::newRow("stalemate") << Dialog::stalemate << "stalemateNotice"
                               << "手詰まり" << QSize(185, 87)
                               << QList<Control>{
                                      {"noticePicture", {8, 16, 32, 32}, {}, 0, false},
                                      {"messageLabel",
                                       {48, 16, 129, 49},
                                       "もう取れません。Ｆ２キーで戻してください。",
                                       13,
                                       false},
                                      {"okButton", {56, 56, 81, 27}, "OK", 12, false},
                                  };
    // This dialog asks a question and so has two buttons in place of OK; congratulationsWaysOut()
    // clicks them by the same names.
    QTest::newRow("congratulations") << Dialog::congratulations << "congratulationsDialog"
                                     << "おめでとう" << QSize(195, 97)
                                     << QList<Control>{
                                            {"noticePicture", {8, 17, 32, 32}, {}, 0, false},
                                            {"messageLabel",
                                             {56, 16, 123, 26},
                                             "あなたの勝ちです。もう一度プレイしますか？",
                                             12,
                                             false},
                                            {"yesButton", {32, 64, 73, 25}, "はい", 12, false},
                                            {"noButton", {104, 64, 73, 25}, "いいえ", 12, false},
                                        };
    // The leading space belongs to the caption and is compared with the rest. The button's font is
    // 11.25 pt, which at 96 dpi makes 11.25 * 96 / 72 = 15 pixels.
    QTest::newRow("version")
        << Dialog::version << "versionBox"
        << " バージョン情報" << QSize(287, 77)
        << QList<Control>{
               {"programIcon", {8, 16, 32, 32}, {}, 0, false},
               {"nameLabel", {56, 16, 185, 17}, "Kolvash Version 3.8", 16, true},
               {"noteLabel", {48, 53, 233, 17}, "全10000面、どの面も必ず解けます。", 12, false},
               {"okButton", {208, 8, 64, 32}, "OK", 15, false},
           };
}

void NoticeDialogsTest::framesAndControls() {
    QFETCH(Dialog, which);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QList<Control>, controls);
    ModalVisit visit;
    QString seenName, seenCaption, mismatches;
    QSize seenSize, seenMin, seenMax;
    Qt::WindowFlags flags;
    QImage icon;
    // The point is merely a place to open at; noticesOpenAtTheGivenOuterTopLeft() checks where the
    // notices land.
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        seenName = d->objectName();
        seenCaption = d->windowTitle();
        seenSize = d->size();
        seenMin = d->minimumSize();
        seenMax = d->maximumSize();
        flags = d->windowFlags();
        icon = d->windowIcon().pixmap(16, 16).toImage();
        mismatches = mismatchesIn(d, controls);
    });
    QVERIFY(visit.dialog != nullptr);
    QCOMPARE(seenName, name);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenSize, client);
    // With minimum and maximum both equal to the client size, the dialog cannot be resized.
    QCOMPARE(seenMin, client);
    QCOMPARE(seenMax, client);
    // The title bar offers closing and nothing else: no minimise, maximise or help button.
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Must come before the loops. A null image has no rows or columns, so they would pass without
    // looking at a single pixel.
    QVERIFY(!icon.isNull());
    // Every pixel has to be fully transparent, which makes the icon blank. The loops use the
    // image's own size because it can be larger than 16 x 16 on a scaled screen.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches));
}

void NoticeDialogsTest::windowIconIsMadeOnce() {
    // A fresh icon per opening would pile up in Qt's pixmap cache: every
    // opening of every dialog shows the one blank icon.
    QList<qint64> keys;
    // Two rounds tell an icon kept per dialog type from one made per opening, and the four types
    // tell whether all of them share it. Copies of one icon have the same cache key, while an icon
    // built anew gets another.
    for (int round = 0; round < 2; ++round) {
        for (Dialog which :
             {Dialog::gameNumber, Dialog::stalemate, Dialog::congratulations, Dialog::version}) {
            ModalVisit visit;
            openDialog(which, &owner_, {150, 307}, visit,
                       [&](QDialog* d) { keys << d->windowIcon().cacheKey(); });
        }
    }
    // Two rounds of four dialogs give eight keys. A smaller number means that a visitor did not
    // run, and the check also ensures that first() has an element.
    QCOMPARE(keys.size(), 8);
    QCOMPARE(keys.count(keys.first()), 8);
}

void NoticeDialogsTest::picturesShowTheGivenImageCrisply() {
    for (Dialog which : {Dialog::stalemate, Dialog::congratulations, Dialog::version}) {
        ModalVisit visit;
        // The notices and the version box are expected to show different colours, so a dialog that
        // was given the other's picture fails.
        const QImage expected = testPicture(which == Dialog::version ? Qt::blue : Qt::red);
        const char* picture = which == Dialog::version ? "programIcon" : "noticePicture";
        // Starts as false, so a visitor that never runs counts as a failure.
        bool crisp = false;
        openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
            crisp = drawnCrisply(d->findChild<QLabel*>(QString::fromLatin1(picture)), expected);
        });
        QVERIFY(visit.dialog != nullptr);
        // The loop has no named data rows, so the message has to say which dialog failed.
        QVERIFY2(crisp, nameOf(which));
    }
}

void NoticeDialogsTest::defaultFontDrawsJapaneseInTheGothic() {
    ModalVisit visit;
    QString face;
    openDialog(Dialog::congratulations, &owner_, {150, 307}, visit, [&](QDialog* d) {
        const auto* label = d->findChild<QLabel*>(QStringLiteral("messageLabel"));
        // Takes both the font and the text from the label itself, so the face is the one for the
        // very characters the player sees.
        face = drawingFamily(label->font(), label->text());
    });
    QVERIFY2(isGothicFamily(face), qPrintable(face));
}

// Only the two dialogs with an OK button are covered. `leftOpen` is what tells a click that closed
// the dialog from one that did nothing.
void NoticeDialogsTest::okClosesTheNotices() {
    for (Dialog which : {Dialog::stalemate, Dialog::version}) {
        ModalVisit visit;
        openDialog(which, &owner_, {150, 307}, visit,
                   [&](QDialog* d) { QTest::mouseClick(button(d, "okButton"), Qt::LeftButton); });
        QVERIFY(visit.dialog != nullptr);
        QVERIFY2(!visit.leftOpen, nameOf(which));
    }
}

// `way` is the object name of the button to click, and an empty name stands for the close button.
// Closing the window counts as yes: the answer is false only for いいえ.
void NoticeDialogsTest::congratulationsWaysOut_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("playAgain");
    QTest::newRow("はい") << "yesButton" << true;
    QTest::newRow("close button") << "" << true;
    QTest::newRow("いいえ") << "noButton" << false;
}

void NoticeDialogsTest::congratulationsWaysOut() {
    QFETCH(QString, way);
    QFETCH(bool, playAgain);
    ModalVisit visit;
    const bool answer =
        openDialog(Dialog::congratulations, &owner_, {150, 307}, visit, [&](QDialog* d) {
            // The close button is part of the window frame, so it cannot be found by name like the
            // other two.
            if (way.isEmpty())
                pressCloseButton(d);
            else
                QTest::mouseClick(d->findChild<QPushButton*>(way), Qt::LeftButton);
        });
    QVERIFY(visit.dialog != nullptr);
    QVERIFY(!visit.leftOpen);
    QCOMPARE(answer, playAgain);
}

void NoticeDialogsTest::noticesOpenAtTheGivenOuterTopLeft_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QPoint>("at");
    // The owner's client area starts at 200,150, and adding the offset 150,307 gives 350,457. The
    // rows named "elsewhere" break that relation: 40 lies left of the owner and 90 above it, so a
    // dialog that placed itself by the owner instead of the given point would fail.
    QTest::newRow("stalemate at the window's offset") << Dialog::stalemate << QPoint(350, 457);
    QTest::newRow("stalemate elsewhere") << Dialog::stalemate << QPoint(40, 330);
    QTest::newRow("congratulations at the window's offset")
        << Dialog::congratulations << QPoint(350, 457);
    QTest::newRow("congratulations elsewhere") << Dialog::congratulations << QPoint(611, 90);
}

void NoticeDialogsTest::noticesOpenAtTheGivenOuterTopLeft() {
    QFETCH(Dialog, which);
    QFETCH(QPoint, at);
    ModalVisit visit;
    QRect outer, inner;
    openDialog(which, &owner_, at, visit, [&](QDialog* d) {
        // Both rectangles are read in the same visit, while the dialog is on screen and has its
        // frame.
        outer = d->frameGeometry();
        inner = d->geometry();
    });
    // Compared exactly, without the tolerance that the centring test allows, because nothing is
    // halved here.
    QCOMPARE(outer.topLeft(), at);
    // The client area lies inside the frame (the offscreen platform draws a
    // thin one), so the point is not mistaken for the client's corner.
    QVERIFY(outer.contains(inner));
}

void NoticeDialogsTest::versionBoxIsCentredOverTheOwner() {
    ModalVisit visit;
    QPoint centre;
    // The empty point is 0,0, far from where the box belongs, so the box has to take its place
    // from the owner.
    openDialog(Dialog::version, &owner_, {}, visit,
               [&](QDialog* d) { centre = d->frameGeometry().center(); });
    const QPoint offset = centre - owner_.frameGeometry().center();
    // The sum of both distances may be 2 at most. The slack covers rounding: leaving frames aside,
    // 474 - 77 is 397, which does not split into two equal margins.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(NoticeDialogsTest)
#include "notice_dialogs_test.moc"
