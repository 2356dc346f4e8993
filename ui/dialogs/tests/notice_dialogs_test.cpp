// Form3 (stalemate), GameOver (congratulations), tinver (version) and the
// Gothic font they share.
#include "dialog_test_support.h"
#include "dialogs.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// A 32 × 32 picture no real icon would match by accident: a checked patch of
// `colour` and black on a transparent ground, so any smoothing shows.
QImage testPicture(QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 6; y < 16; ++y)
        for (int x = 4; x < 24; ++x) image.setPixelColor(x, y, (x + y) % 2 ? colour : Qt::black);
    return image;
}

// Tells whether the view, drawn at its screen's scale, shows every opaque
// picture pixel as a block of exactly that colour (nearest neighbour, no blur).
// The suite runs once more at scale factor 2, where a smoothing view fails.
bool drawnCrisply(QWidget* view, const QImage& picture) {
    const QImage device = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int scale = qRound(device.devicePixelRatio());
    if (device.size() != picture.size() * scale) return false;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QRgb wanted = picture.pixel(x / scale, y / scale);
            if (qAlpha(wanted) == 255 && device.pixel(x, y) != wanted) return false;
        }
    return true;
}

enum class Dialog { Stalemate, GameOver, Version };

// Opens one of the three dialogs; `act` runs on it while it is open.
bool openDialog(Dialog which, QWidget* owner, QPoint at, ModalVisit& visit,
                std::function<void(QDialog*)> act) {
    answerNextModal(visit, std::move(act));
    switch (which) {
    case Dialog::Stalemate:
        showStalemateNotice(owner, at, testPicture(Qt::red));
        return true;
    case Dialog::GameOver:
        return askPlayAgain(owner, at, testPicture(Qt::red));
    case Dialog::Version:
        showVersion(owner, testPicture(Qt::blue));
        return true;
    }
    return false;
}

QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

struct Control {
    const char* name;
    QRect box;
    QString text;
    double points; // 0: the dialogs' default font
    bool bold;
};

// Compares every control of `dialog` with its row; failures are returned as
// text because the dialog is inspected from inside its modal loop.
QString mismatchesIn(QDialog* dialog, const QList<Control>& table) {
    QStringList wrong;
    for (const Control& c : table) {
        QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(c.name));
        if (w == nullptr) {
            wrong << QStringLiteral("%1 missing").arg(c.name);
            continue;
        }
        if (w->geometry() != c.box) wrong << QStringLiteral("%1 geometry").arg(c.name);
        if (w->property("text").toString() != c.text)
            wrong << QStringLiteral("%1 text").arg(c.name);
        const QFontInfo used(w->font());
        const bool fontRight = c.points == 0
                                   ? w->font().family() == QApplication::font().family() &&
                                         used.pointSizeF() == QApplication::font().pointSizeF() &&
                                         !used.bold()
                                   : isGothicFamily(used.family()) &&
                                         used.pointSizeF() == c.points && used.bold() == c.bold;
        if (!fontRight) wrong << QStringLiteral("%1 font %2").arg(c.name, used.family());
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label != nullptr && label->heightForWidth(label->width()) > label->height() + 1)
            wrong << QStringLiteral("%1 clipped").arg(c.name);
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

class NoticeDialogsTest : public QObject {
    Q_OBJECT

    QWidget owner_;

private slots:
    void initTestCase();
    void gothicFontIsTheProportionalJapaneseGothic_data();
    void gothicFontIsTheProportionalJapaneseGothic();
    void framesAndControls_data();
    void framesAndControls();
    void picturesShowTheGivenImageCrisply();
    void defaultFontDrawsJapaneseInTheGothic();
    void focusStartsOnTheFirstButtonAndEscapeDoesNothing_data();
    void focusStartsOnTheFirstButtonAndEscapeDoesNothing();
    void okClosesTheNotices();
    void gameOverWaysOut_data();
    void gameOverWaysOut();
    void gameOverHasNoDefaultButton();
    void noticesOpenAtTheGivenOuterTopLeft_data();
    void noticesOpenAtTheGivenOuterTopLeft();
    void versionBoxIsCentredOverTheOwner();
};

void NoticeDialogsTest::initTestCase() {
    owner_.setGeometry(200, 150, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
}

void NoticeDialogsTest::gothicFontIsTheProportionalJapaneseGothic_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    for (auto [points, bold] : {std::pair{9.0, false},
                                {9.0, true},
                                {9.75, false},
                                {11.25, false},
                                {12.0, true},
                                {18.0, true}})
        QTest::addRow("%.2f pt%s", points, bold ? " bold" : "") << points << bold;
}

void NoticeDialogsTest::gothicFontIsTheProportionalJapaneseGothic() {
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QFont font = gothicFont(points, bold);
    const QFontInfo used(font);
    QVERIFY2(isGothicFamily(used.family()), qPrintable(used.family()));
    QVERIFY(!used.fixedPitch());
    QCOMPARE(used.pointSizeF(), points);
    QCOMPARE(used.bold(), bold);
    QVERIFY(isGothicFamily(drawingFamily(font, QStringLiteral("ゲーム"))));
}

void NoticeDialogsTest::framesAndControls_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<Control>>("controls");
    QTest::newRow("Form3") << Dialog::Stalemate << "Form3"
                           << "手詰まり" << QSize(185, 87)
                           << QList<Control>{
                                  {"Image1", {8, 16, 32, 32}, {}, 0, false},
                                  {"Label1",
                                   {48, 16, 129, 49},
                                   "もう取れません。Ｆ２キーで戻してください。",
                                   9.75,
                                   false},
                                  {"Command1", {56, 56, 81, 27}, "OK", 9, false},
                              };
    QTest::newRow("GameOver") << Dialog::GameOver << "GameOver"
                              << "おめでとう" << QSize(195, 97)
                              << QList<Control>{
                                     {"Image1", {8, 17, 32, 32}, {}, 0, false},
                                     {"Label1",
                                      {56, 16, 123, 26},
                                      "あなたの勝ちです。もう一度プレイしますか？",
                                      0,
                                      false},
                                     {"Command1", {32, 64, 73, 25}, "はい", 0, false},
                                     {"Command2", {104, 64, 73, 25}, "いいえ", 0, false},
                                 };
    QTest::newRow("tinver")
        << Dialog::Version << "tinver"
        << " バージョン情報" << QSize(287, 77)
        << QList<Control>{
               {"Image1", {8, 16, 32, 32}, {}, 0, false},
               {"Label1", {56, 16, 185, 17}, "Kolvash Version 3.8", 12, true},
               {"Label2", {48, 53, 233, 17}, "全10000面、どの面も必ず解けます。", 0, false},
               {"Command1", {208, 8, 64, 32}, "OK", 11.25, false},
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
    QCOMPARE(seenMin, client);
    QCOMPARE(seenMax, client);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!icon.isNull());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches));
}

void NoticeDialogsTest::picturesShowTheGivenImageCrisply() {
    for (Dialog which : {Dialog::Stalemate, Dialog::GameOver, Dialog::Version}) {
        ModalVisit visit;
        const QImage expected = testPicture(which == Dialog::Version ? Qt::blue : Qt::red);
        bool crisp = false;
        openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
            crisp = drawnCrisply(d->findChild<QLabel*>(QStringLiteral("Image1")), expected);
        });
        QVERIFY(visit.dialog != nullptr);
        QVERIFY(crisp);
    }
}

void NoticeDialogsTest::defaultFontDrawsJapaneseInTheGothic() {
    ModalVisit visit;
    QString face;
    openDialog(Dialog::GameOver, &owner_, {150, 307}, visit, [&](QDialog* d) {
        const auto* label = d->findChild<QLabel*>(QStringLiteral("Label1"));
        face = drawingFamily(label->font(), label->text());
    });
    QVERIFY2(isGothicFamily(face), qPrintable(face));
}

void NoticeDialogsTest::focusStartsOnTheFirstButtonAndEscapeDoesNothing_data() {
    QTest::addColumn<Dialog>("which");
    QTest::newRow("Form3") << Dialog::Stalemate;
    QTest::newRow("GameOver") << Dialog::GameOver;
    QTest::newRow("tinver") << Dialog::Version;
}

void NoticeDialogsTest::focusStartsOnTheFirstButtonAndEscapeDoesNothing() {
    QFETCH(Dialog, which);
    ModalVisit visit;
    QWidget* focus = nullptr;
    QWidget* first = nullptr;
    bool openAfterEscape = false;
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        focus = d->focusWidget();
        first = button(d, "Command1");
        QTest::keyClick(d, Qt::Key_Escape);
        openAfterEscape = d->isVisible();
    });
    QVERIFY(first != nullptr);
    QCOMPARE(focus, first);
    QVERIFY(openAfterEscape);
}

void NoticeDialogsTest::okClosesTheNotices() {
    for (Dialog which : {Dialog::Stalemate, Dialog::Version}) {
        ModalVisit visit;
        openDialog(which, &owner_, {150, 307}, visit,
                   [&](QDialog* d) { QTest::mouseClick(button(d, "Command1"), Qt::LeftButton); });
        QVERIFY(visit.dialog != nullptr);
        QVERIFY(!visit.leftOpen);
    }
}

void NoticeDialogsTest::gameOverWaysOut_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("playAgain");
    QTest::newRow("はい") << 0 << true;
    QTest::newRow("close button") << 1 << true;
    QTest::newRow("いいえ") << 2 << false;
    QTest::newRow("Space on the focused はい") << 3 << true;
}

void NoticeDialogsTest::gameOverWaysOut() {
    QFETCH(int, way);
    QFETCH(bool, playAgain);
    ModalVisit visit;
    const bool answer = openDialog(Dialog::GameOver, &owner_, {150, 307}, visit, [&](QDialog* d) {
        switch (way) {
        case 0:
            QTest::mouseClick(button(d, "Command1"), Qt::LeftButton);
            break;
        case 1:
            pressCloseButton(d);
            break;
        case 2:
            QTest::mouseClick(button(d, "Command2"), Qt::LeftButton);
            break;
        case 3:
            QTest::keyClick(d->focusWidget(), Qt::Key_Space);
            break;
        }
    });
    QVERIFY(visit.dialog != nullptr);
    QVERIFY(!visit.leftOpen);
    QCOMPARE(answer, playAgain);
}

void NoticeDialogsTest::gameOverHasNoDefaultButton() {
    ModalVisit visit;
    bool anyDefault = true;
    bool openAfterEnter = false;
    const bool answer = openDialog(Dialog::GameOver, &owner_, {150, 307}, visit, [&](QDialog* d) {
        anyDefault = false;
        for (const char* name : {"Command1", "Command2"})
            anyDefault =
                anyDefault || button(d, name)->isDefault() || button(d, name)->autoDefault();
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_Enter);
        openAfterEnter = d->isVisible();
        QTest::mouseClick(button(d, "Command2"), Qt::LeftButton);
    });
    QVERIFY(!anyDefault);
    QVERIFY(openAfterEnter);
    QVERIFY(!answer);
}

void NoticeDialogsTest::noticesOpenAtTheGivenOuterTopLeft_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("Form3 at the window's offset") << Dialog::Stalemate << QPoint(350, 457);
    QTest::newRow("Form3 elsewhere") << Dialog::Stalemate << QPoint(40, 330);
    QTest::newRow("GameOver at the window's offset") << Dialog::GameOver << QPoint(350, 457);
    QTest::newRow("GameOver elsewhere") << Dialog::GameOver << QPoint(611, 90);
}

void NoticeDialogsTest::noticesOpenAtTheGivenOuterTopLeft() {
    QFETCH(Dialog, which);
    QFETCH(QPoint, at);
    ModalVisit visit;
    QRect outer, inner;
    openDialog(which, &owner_, at, visit, [&](QDialog* d) {
        outer = d->frameGeometry();
        inner = d->geometry();
    });
    QCOMPARE(outer.topLeft(), at);
    // The client area lies inside the frame (the offscreen platform draws a
    // thin one), so the point is not mistaken for the client's corner.
    QVERIFY(outer.contains(inner));
}

void NoticeDialogsTest::versionBoxIsCentredOverTheOwner() {
    ModalVisit visit;
    QPoint centre;
    openDialog(Dialog::Version, &owner_, {}, visit,
               [&](QDialog* d) { centre = d->frameGeometry().center(); });
    const QPoint offset = centre - owner_.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(NoticeDialogsTest)
#include "notice_dialogs_test.moc"
