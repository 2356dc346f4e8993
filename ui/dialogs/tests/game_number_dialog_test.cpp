// The game-number dialog, driven through its real text box and buttons.
#include "dialog_test_support.h"
#include "dialogs.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using kolvash::ui::GameNumberDialog;
using namespace kolvash::ui::testing;

namespace {

// The ways to leave the dialog, as values that can stand in a test table. press() turns each into
// a real mouse or key event.
enum class Press { OkButton, ReturnKey, EnterKey, CancelButton, CloseButton };

// The lookup goes by object name and type and yields null when nothing matches, so renaming a
// control in the dialog means renaming it here.
QLineEdit* box(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("numberBox"));
}
QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Both keys go to the text box and not to the OK button, because that is where the focus is while
// a number is typed. Key_Enter is the one on the keypad. The close button belongs to the window
// frame and is no child widget, so it needs the shared helper.
void press(QDialog* dialog, Press how) {
    switch (how) {
    case Press::OkButton:
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        break;
    case Press::ReturnKey:
        QTest::keyClick(box(dialog), Qt::Key_Return);
        break;
    case Press::EnterKey:
        QTest::keyClick(box(dialog), Qt::Key_Enter);
        break;
    case Press::CancelButton:
        QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        break;
    case Press::CloseButton:
        pressCloseButton(dialog);
        break;
    }
}

// Opens the dialog, types `typed` into the box and leaves by `how`.
std::optional<QString> typeAndPress(GameNumberDialog& numberDialog, const QString& typed, Press how,
                                    ModalVisit& visit) {
    // The visitor has to be in place before ask(), which does not return until the dialog is left.
    // The lambda may hold references to the parameters because it does its work while ask() is
    // still running.
    answerNextModal(visit, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), typed);
        press(dialog, how);
    });
    return numberDialog.ask();
}

} // namespace

// The tests share one owner window but each makes its own dialog, so no typed text carries over
// from one to the next. The owner is a member because a QWidget can be created only after the
// application object, which QTEST_MAIN sets up before this class.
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

// Runs once before the tests; if it fails, QTest runs none of them. The owner must really be on
// screen, since centredOverTheOwner() measures against its frame, and a window's frame is known
// only once it has been shown.
void GameNumberDialogTest::initTestCase() {
    owner_.setGeometry(300, 200, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
}

void GameNumberDialogTest::frameAndControls() {
    GameNumberDialog numberDialog(&owner_);
    QCOMPARE(numberDialog.objectName(), QStringLiteral("gameNumberDialog"));
    QCOMPARE(numberDialog.windowTitle(), QStringLiteral("ゲームの選択"));
    QCOMPARE(numberDialog.size(), QSize(304, 165));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(numberDialog.minimumSize(), numberDialog.maximumSize());

    struct Control {
        const char* name;
        QRect box;
        QString text;
        int pixels; // 12, 18 and 9 pt at 96 dpi
        bool bold;
    };
    // The second line is indented with three full-width spaces and one ordinary space, written as
    // escapes because they cannot be told apart by eye.
    const QString prompt = QStringLiteral("ゲーム番号を選んでください。\n"
                                          "\u3000\u3000\u3000\u0020（１から１００００）");
    const Control table[] = {
        {"promptLabel", {48, 24, 225, 41}, prompt, 16, true},
        {"numberBox", {104, 72, 81, 33}, QString(), 24, true},
        {"okButton", {48, 120, 89, 33}, QStringLiteral("ＯＫ"), 12, true},
        {"cancelButton", {160, 120, 89, 33}, QStringLiteral("キャンセル"), 12, true},
    };
    for (const Control& c : table) {
        QWidget* w = numberDialog.findChild<QWidget*>(QString::fromLatin1(c.name));
        QVERIFY2(w != nullptr, c.name);
        QCOMPARE(w->geometry(), c.box);
        // Label, text box and button have no common text() method, but each has a `text` property,
        // so one loop can read all of them by name.
        QCOMPARE(w->property("text").toString(), c.text);
        const QFontInfo used(w->font());
        QVERIFY2(isGothicFamily(used.family()), qPrintable(used.family()));
        QCOMPARE(used.pixelSize(), c.pixels);
        QCOMPARE(used.bold(), c.bold);
    }

    QLineEdit* numberBox = box(&numberDialog);
    // The mask removes the vertical part of the alignment, which QLineEdit also sets and which
    // would make a plain comparison fail.
    QCOMPARE(numberBox->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(numberBox->maxLength(), 32767); // QLineEdit's ceiling: no limit of the game's own
    QVERIFY(button(&numberDialog, "okButton")->isDefault());
    QVERIFY(!button(&numberDialog, "cancelButton")->isDefault());
    // The Tab key goes from the box to OK and then to Cancel.
    QCOMPARE(numberBox->nextInFocusChain(), button(&numberDialog, "okButton"));
    QCOMPARE(button(&numberDialog, "okButton")->nextInFocusChain(),
             button(&numberDialog, "cancelButton"));
    QCOMPARE(numberDialog.findChild<QLabel*>(QStringLiteral("promptLabel"))->focusPolicy(),
             Qt::NoFocus);
}

void GameNumberDialogTest::promptFitsItsBoxOnTwoLines() {
    GameNumberDialog numberDialog(&owner_);
    const auto* prompt = numberDialog.findChild<QLabel*>(QStringLiteral("promptLabel"));
    // The prompt contains one line break, so a count of two means that neither line was wrapped
    // again.
    QCOMPARE(lineCount(prompt), 2);
    // The height the text needs at the label's width of 225 pixels must not exceed the label's 41,
    // or the prompt would be cut off.
    QVERIFY(prompt->heightForWidth(prompt->width()) <= prompt->height());
}

void GameNumberDialogTest::okReturnsTheTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Press>("how");
    QTest::newRow("number, OK button") << "42" << Press::OkButton;
    QTest::newRow("number, Return in the box") << "10000" << Press::ReturnKey;
    QTest::newRow("number, keypad Enter") << "1" << Press::EnterKey;
    // The dialog hands back text, not a number: leading blanks, fractions and trailing letters
    // come through unchanged.
    QTest::newRow("blanks and fraction kept") << "  1.9" << Press::OkButton;
    QTest::newRow("letters after the number") << "42abc" << Press::ReturnKey;
    // A minus sign and thirty digits do not fit a 64-bit integer, so this row also fails if the
    // text passes through a number on its way.
    QTest::newRow("many digits, no length limit")
        << "-123456789012345678901234567890" << Press::OkButton;
    // OK on an empty box is still an answer: an optional holding an empty string, unlike the empty
    // optional that Cancel gives.
    QTest::newRow("empty box") << "" << Press::OkButton;
}

void GameNumberDialogTest::okReturnsTheTypedText() {
    QFETCH(QString, typed);
    QFETCH(Press, how);
    GameNumberDialog numberDialog(&owner_);
    ModalVisit visit;
    const std::optional<QString> answer = typeAndPress(numberDialog, typed, how, visit);
    QVERIFY(visit.dialog == &numberDialog);
    QVERIFY(!visit.leftOpen);
    // Checked before the optional is dereferenced below.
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
    // Made with new because the close button destroys the dialog, as
    // okAndCancelKeepTheDialogTheCloseButtonDestroysIt() shows. An object on the stack would be
    // destroyed a second time at the end of the scope.
    auto* numberDialog = new GameNumberDialog(&owner_);
    ModalVisit visit;
    QVERIFY(!typeAndPress(*numberDialog, QStringLiteral("77"), how, visit).has_value());
    QVERIFY(visit.dialog == numberDialog);
    QVERIFY(!visit.leftOpen);
    // The Cancel row leaves the dialog alive, so it is deleted here. If a deferred deletion is
    // still pending, the QObject destructor removes it from the event queue.
    delete numberDialog;
}

// A plain QDialog closes on Escape; this one must stay open and keep its text. The key is sent to
// the box and to the dialog itself, so neither route may close it.
void GameNumberDialogTest::escapeDoesNothing() {
    GameNumberDialog numberDialog(&owner_);
    ModalVisit visit;
    bool openAfterEscape = false;
    QString textAfterEscape;
    answerNextModal(visit, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), QStringLiteral("5"));
        QTest::keyClick(box(dialog), Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The state is only recorded here and checked after ask(). A failing QVERIFY returns from
        // the function it stands in, which would be the lambda and not the test.
        openAfterEscape = dialog->isVisible();
        textAfterEscape = box(dialog)->text();
        // Return ends the modal loop, and the answer then shows that the dialog still works after
        // Escape.
        QTest::keyClick(box(dialog), Qt::Key_Return);
    });
    const std::optional<QString> answer = numberDialog.ask();
    QVERIFY(openAfterEscape);
    QCOMPARE(textAfterEscape, QStringLiteral("5"));
    // value_or() lets a missing answer fail with a readable "nothing" instead of dereferencing an
    // empty optional.
    QCOMPARE(answer.value_or(QStringLiteral("nothing")), QStringLiteral("5"));
}

void GameNumberDialogTest::nextOpeningShowsAnEmptyFocusedBox_data() {
    QTest::addColumn<Press>("how");
    QTest::newRow("after OK") << Press::OkButton;
    QTest::newRow("after Cancel") << Press::CancelButton;
}

// Opens one dialog twice. The first visit leaves both traces that the second must not see: text in
// the box and the focus on another control.
void GameNumberDialogTest::nextOpeningShowsAnEmptyFocusedBox() {
    QFETCH(Press, how);
    GameNumberDialog numberDialog(&owner_);
    ModalVisit first;
    answerNextModal(first, [&](QDialog* dialog) {
        QTest::keyClicks(box(dialog), QStringLiteral("123"));
        QWidget* cancel = button(dialog, "cancelButton");
        cancel->setFocus(); // the focus leaves the box before the button is pressed
        press(dialog, how);
    });
    numberDialog.ask();
    QVERIFY(numberDialog.isHidden());

    ModalVisit second;
    // Starts with a text that cannot pass, so the test also fails if the second visit never
    // happens.
    QString shownText = QStringLiteral("unset");
    QWidget* shownFocus = nullptr;
    answerNextModal(second, [&](QDialog* dialog) {
        shownText = box(dialog)->text();
        // focusWidget() tells which child holds the focus within this dialog, even if the window
        // system has not made the dialog the active window.
        shownFocus = dialog->focusWidget();
        press(dialog, Press::CancelButton);
    });
    numberDialog.ask();
    QVERIFY(second.dialog == &numberDialog);
    QCOMPARE(shownText, QString());
    QCOMPARE(shownFocus, box(&numberDialog));
}

void GameNumberDialogTest::okAndCancelKeepTheDialogTheCloseButtonDestroysIt() {
    // A QPointer turns null when its object is destroyed, so the dialog's end can be seen without
    // touching freed memory.
    QPointer<GameNumberDialog> numberDialog = new GameNumberDialog(&owner_);
    ModalVisit visit;
    for (Press keeps : {Press::OkButton, Press::CancelButton}) {
        typeAndPress(*numberDialog, QStringLiteral("9"), keeps, visit);
        // A deferred deletion waits for an event loop, and none is running between two visits.
        // Sending those events by hand makes a deletion scheduled by the button take effect before
        // the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!numberDialog.isNull());
    }
    typeAndPress(*numberDialog, QStringLiteral("9"), Press::CloseButton, visit);
    QVERIFY(!visit.leftOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(numberDialog.isNull());
}

void GameNumberDialogTest::centredOverTheOwner() {
    GameNumberDialog numberDialog(&owner_);
    ModalVisit visit;
    QPoint dialogCentre;
    answerNextModal(visit, [&](QDialog* dialog) {
        // Measured while the dialog is open, when its frame and final place are known.
        dialogCentre = dialog->frameGeometry().center();
        press(dialog, Press::CancelButton);
    });
    numberDialog.ask();
    // The tolerance is |dx| + |dy|, so 1,1 passes and 2,1 fails. Some slack is needed because
    // pixels do not always halve: leaving frames aside, 489 - 304 is 185, which cannot be split
    // evenly.
    const QPoint offset = dialogCentre - owner_.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(GameNumberDialogTest)
#include "game_number_dialog_test.moc"
