// Form2, the game-number dialog, driven through its real text box and buttons.
#include "dialog_test_support.h"
#include "dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using kolvash::ui::GameNumberDialog;
using namespace kolvash::ui::testing;

namespace {

enum class Press { OkButton, ReturnKey, EnterKey, CancelButton, CloseButton };

QLineEdit* box(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
}
QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

void press(QDialog* dialog, Press how) {
    switch (how) {
    case Press::OkButton:
        QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
        break;
    case Press::ReturnKey:
        QTest::keyClick(box(dialog), Qt::Key_Return);
        break;
    case Press::EnterKey:
        QTest::keyClick(box(dialog), Qt::Key_Enter);
        break;
    case Press::CancelButton:
        QTest::mouseClick(button(dialog, "Command2"), Qt::LeftButton);
        break;
    case Press::CloseButton:
        pressCloseButton(dialog);
        break;
    }
}

// Opens the dialog, types `typed` into the box and leaves by `how`.
std::optional<QString> typeAndPress(GameNumberDialog& form2, const QString& typed, Press how,
                                    ModalVisit& visit) {
    answerNextModal(visit, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), typed);
        press(dialog, how);
    });
    return form2.ask();
}

} // namespace

class GameNumberDialogTest : public QObject {
    Q_OBJECT

    QWidget owner_;

private slots:
    void initTestCase();
    void frameAndControls();
    void promptFitsItsBoxOnTwoLines();
    void okReturnsTheTypedText_data();
    void okReturnsTheTypedText();
    void cancelAndCloseReturnNothing_data();
    void cancelAndCloseReturnNothing();
    void escapeDoesNothing();
    void nextOpeningShowsAnEmptyFocusedBox_data();
    void nextOpeningShowsAnEmptyFocusedBox();
    void okAndCancelKeepTheDialogTheCloseButtonDestroysIt();
    void centredOverTheOwner();
};

void GameNumberDialogTest::initTestCase() {
    owner_.setGeometry(300, 200, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
}

void GameNumberDialogTest::frameAndControls() {
    GameNumberDialog form2(&owner_);
    QCOMPARE(form2.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form2.windowTitle(), QStringLiteral("ゲームの選択"));
    QCOMPARE(form2.size(), QSize(304, 165));
    QCOMPARE(form2.minimumSize(), form2.maximumSize());

    struct Control {
        const char* name;
        QRect box;
        QString text;
        double points;
        bool bold;
    };
    const QString prompt = QStringLiteral("ゲーム番号を選んでください。\n"
                                          "\u3000\u3000\u3000\u0020（１から１００００）");
    const Control table[] = {
        {"Label1", {48, 24, 225, 41}, prompt, 12, true},
        {"Text1", {104, 72, 81, 33}, QString(), 18, true},
        {"Command1", {48, 120, 89, 33}, QStringLiteral("ＯＫ"), 9, true},
        {"Command2", {160, 120, 89, 33}, QStringLiteral("キャンセル"), 9, true},
    };
    for (const Control& c : table) {
        QWidget* w = form2.findChild<QWidget*>(QString::fromLatin1(c.name));
        QVERIFY2(w != nullptr, c.name);
        QCOMPARE(w->geometry(), c.box);
        QCOMPARE(w->property("text").toString(), c.text);
        const QFontInfo used(w->font());
        QVERIFY2(isGothicFamily(used.family()), qPrintable(used.family()));
        QCOMPARE(used.pointSizeF(), c.points);
        QCOMPARE(used.bold(), c.bold);
    }

    QLineEdit* text1 = box(&form2);
    QCOMPARE(text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(text1->maxLength(), 32767); // QLineEdit's ceiling: no limit of the game's own
    QVERIFY(button(&form2, "Command1")->isDefault());
    QVERIFY(!button(&form2, "Command2")->isDefault());
    QCOMPARE(text1->nextInFocusChain(), button(&form2, "Command1"));
    QCOMPARE(button(&form2, "Command1")->nextInFocusChain(), button(&form2, "Command2"));
    QCOMPARE(form2.findChild<QLabel*>(QStringLiteral("Label1"))->focusPolicy(), Qt::NoFocus);
}

void GameNumberDialogTest::promptFitsItsBoxOnTwoLines() {
    GameNumberDialog form2(&owner_);
    const auto* label1 = form2.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(lineCount(label1), 2);
    QVERIFY(label1->heightForWidth(label1->width()) <= label1->height());
}

void GameNumberDialogTest::okReturnsTheTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Press>("how");
    QTest::newRow("number, OK button") << "42" << Press::OkButton;
    QTest::newRow("number, Return in the box") << "10000" << Press::ReturnKey;
    QTest::newRow("number, keypad Enter") << "1" << Press::EnterKey;
    QTest::newRow("blanks and fraction kept") << "  1.9" << Press::OkButton;
    QTest::newRow("letters after the number") << "42abc" << Press::ReturnKey;
    QTest::newRow("many digits, no length limit")
        << "-123456789012345678901234567890" << Press::OkButton;
    QTest::newRow("empty box") << "" << Press::OkButton;
}

void GameNumberDialogTest::okReturnsTheTypedText() {
    QFETCH(QString, typed);
    QFETCH(Press, how);
    GameNumberDialog form2(&owner_);
    ModalVisit visit;
    const std::optional<QString> answer = typeAndPress(form2, typed, how, visit);
    QVERIFY(visit.dialog == &form2);
    QVERIFY(!visit.leftOpen);
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, typed);
}

void GameNumberDialogTest::cancelAndCloseReturnNothing_data() {
    QTest::addColumn<Press>("how");
    QTest::newRow("Cancel button") << Press::CancelButton;
    QTest::newRow("close button") << Press::CloseButton;
}

void GameNumberDialogTest::cancelAndCloseReturnNothing() {
    QFETCH(Press, how);
    auto* form2 = new GameNumberDialog(&owner_);
    ModalVisit visit;
    QVERIFY(!typeAndPress(*form2, QStringLiteral("77"), how, visit).has_value());
    QVERIFY(visit.dialog == form2);
    QVERIFY(!visit.leftOpen);
    delete form2;
}

void GameNumberDialogTest::escapeDoesNothing() {
    GameNumberDialog form2(&owner_);
    ModalVisit visit;
    bool openAfterEscape = false;
    QString textAfterEscape;
    answerNextModal(visit, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), QStringLiteral("5"));
        QTest::keyClick(box(dialog), Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        textAfterEscape = box(dialog)->text();
        QTest::keyClick(box(dialog), Qt::Key_Return);
    });
    const std::optional<QString> answer = form2.ask();
    QVERIFY(openAfterEscape);
    QCOMPARE(textAfterEscape, QStringLiteral("5"));
    QCOMPARE(answer.value_or(QStringLiteral("nothing")), QStringLiteral("5"));
}

void GameNumberDialogTest::nextOpeningShowsAnEmptyFocusedBox_data() {
    QTest::addColumn<Press>("how");
    QTest::newRow("after OK") << Press::OkButton;
    QTest::newRow("after Cancel") << Press::CancelButton;
}

void GameNumberDialogTest::nextOpeningShowsAnEmptyFocusedBox() {
    QFETCH(Press, how);
    GameNumberDialog form2(&owner_);
    ModalVisit first;
    answerNextModal(first, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), QStringLiteral("123"));
        QWidget* cancel = button(dialog, "Command2");
        cancel->setFocus(); // the focus leaves the box before the button is pressed
        press(dialog, how);
    });
    form2.ask();
    QVERIFY(form2.isHidden());

    ModalVisit second;
    QString shownText = QStringLiteral("unset");
    QWidget* shownFocus = nullptr;
    answerNextModal(second, [&](QDialog* dialog) {
        shownText = box(dialog)->text();
        shownFocus = dialog->focusWidget();
        press(dialog, Press::CancelButton);
    });
    form2.ask();
    QVERIFY(second.dialog == &form2);
    QCOMPARE(shownText, QString());
    QCOMPARE(shownFocus, box(&form2));
}

void GameNumberDialogTest::okAndCancelKeepTheDialogTheCloseButtonDestroysIt() {
    QPointer<GameNumberDialog> form2 = new GameNumberDialog(&owner_);
    ModalVisit visit;
    for (Press keeps : {Press::OkButton, Press::CancelButton}) {
        typeAndPress(*form2, QStringLiteral("9"), keeps, visit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form2.isNull());
    }
    typeAndPress(*form2, QStringLiteral("9"), Press::CloseButton, visit);
    QVERIFY(!visit.leftOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form2.isNull());
}

void GameNumberDialogTest::centredOverTheOwner() {
    GameNumberDialog form2(&owner_);
    ModalVisit visit;
    QPoint dialogCentre;
    answerNextModal(visit, [&](QDialog* dialog) {
        dialogCentre = dialog->frameGeometry().center();
        press(dialog, Press::CancelButton);
    });
    form2.ask();
    const QPoint offset = dialogCentre - owner_.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(GameNumberDialogTest)
#include "game_number_dialog_test.moc"
