// The four dialogs with the keyboard and a screen reader: Enter and Space
// press the button that has the focus, Tab moves it, Escape does nothing; the
// focused button shows it; every control has the name a screen reader speaks.
#include "dialog_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kolvash::ui::testing;
using kolvash::ui::testing::Dialog;

namespace {

// The dialog made the active window, as the window system does when it maps
// it: only then does the focused control own the application's focus.
bool activate(QDialog* dialog) {
    // activateWindow() only asks the window system, so the wait is what tells whether the dialog
    // became active. On a timeout this returns false and the callers leave their visit early.
    // Their results then keep the starting values, which the checks after the visit reject.
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

} // namespace

// Runs each dialog modally through openDialog(), with a lambda that presses keys or reads controls
// while it is open. The lambdas only record into locals and the checks come after openDialog()
// returns, because a failing QVERIFY or QCOMPARE inside a lambda would leave just the lambda and
// let the test go on. Qt Test pairs each function with the one of the same name plus _data and
// runs it once per row of that table, so both must be renamed together. The rows share owner_,
// which initTestCase() shows once before them.
class DialogKeyboardTest : public QObject {
    Q_OBJECT

    QWidget owner_;

private slots:
    void initTestCase();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void escapeDoesNothing_data();
    void escapeDoesNothing();
    void focusedButtonShowsTheFocus_data();
    void focusedButtonShowsTheFocus();
    void controlsHaveTheirSpokenNames_data();
    void controlsHaveTheirSpokenNames();
    void messagesAndAnswersAreDescribed_data();
    void messagesAndAnswersAreDescribed();
};

void DialogKeyboardTest::initTestCase() {
    // The dialogs take this window as their owner, so it has to be on the screen before the first
    // one opens. If the wait fails here, Qt Test runs none of the test functions.
    owner_.setGeometry(200, 150, 489, 474);
    owner_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner_));
}

void DialogKeyboardTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<int>("tabs");        // Tab presses after the dialog opened
    QTest::addColumn<QString>("focused"); // the control that then has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer"); // OK taken, play again; true for the notices
    struct Row {
        Dialog which;
        int tabs;
        const char* focused;
        const char* focusedText;
        bool answer;
    };
    // The Tab counts follow the dialogs' tab order. The game-number dialog opens with the focus in
    // its box, so one Tab reaches OK and two reach Cancel; the congratulations open on はい, so one
    // Tab reaches いいえ. A control added between them changes these numbers.
    const Row rows[] = {
        {Dialog::gameNumber, 1, "okButton", "ＯＫ", true},
        {Dialog::gameNumber, 2, "cancelButton", "キャンセル", false},
        {Dialog::stalemate, 0, "okButton", "OK", true},
        {Dialog::congratulations, 0, "yesButton", "はい", true},
        {Dialog::congratulations, 1, "noButton", "いいえ", false},
        {Dialog::version, 0, "okButton", "OK", true},
    };
    for (const Row& r : rows) {
        // Return and keypad Enter are different keys to Qt, so each is tried by itself. Six
        // buttons by three keys give 18 rows, and the number box below adds one more.
        for (auto [key, keyName] : {std::pair{Qt::Key_Return, "Enter"},
                                    {Qt::Key_Enter, "keypad Enter"},
                                    {Qt::Key_Space, "Space"}}) {
            // The key goes in as an int because the column was declared as int: Qt Test wants the
            // very type of the column, both here and in QFETCH.
            QTest::addRow("%s: %s on %s", nameOf(r.which), keyName, r.focusedText)
                << r.which << r.tabs << r.focused << int(key) << r.answer;
        }
    }
    // Enter in the number box presses the default button, OK.
    QTest::addRow("game number: Enter in the box")
        << Dialog::gameNumber << 0 << "numberBox" << int(Qt::Key_Return) << true;
}

void DialogKeyboardTest::keysPressTheFocusedButton() {
    QFETCH(Dialog, which);
    QFETCH(int, tabs);
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, answer);
    ModalVisit visit;
    QString focusBeforeKey;
    const bool answered = openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        // Leaving here keeps focusBeforeKey empty, which matches no row's control, so a dialog
        // that never became active fails the comparison.
        if (!activate(d)) return;
        for (int i = 0; i < tabs; ++i) pressKey(d, Qt::Key_Tab);
        // Noted before the key is pressed, since the key is expected to close the dialog and take
        // the focus away with it.
        focusBeforeKey = QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : QStringLiteral("nothing");
        pressKey(d, Qt::Key(key));
    });
    QVERIFY(visit.dialog != nullptr);
    QCOMPARE(focusBeforeKey, focused);
    // Checked before the answer, which cannot show by itself that the key worked: askPlayAgain()
    // also returns true when its dialog is merely closed.
    QVERIFY2(!visit.leftOpen, "the key left the dialog open");
    QCOMPARE(answered, answer);
}

void DialogKeyboardTest::escapeDoesNothing_data() {
    QTest::addColumn<Dialog>("which");
    for (Dialog which :
         {Dialog::gameNumber, Dialog::stalemate, Dialog::congratulations, Dialog::version})
        QTest::newRow(nameOf(which)) << which;
}

void DialogKeyboardTest::escapeDoesNothing() {
    QFETCH(Dialog, which);
    ModalVisit visit;
    // Starts as false, so a visit that ends early counts as a failure.
    bool openAfterEscape = false;
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        if (!activate(d)) return;
        pressKey(d, Qt::Key_Escape);
        // In the stalemate notice OK is the only control that takes the focus, so there the second
        // Escape meets the same button again.
        pressKey(d, Qt::Key_Tab); // and from the next control too
        pressKey(d, Qt::Key_Escape);
        // Asked during the visit, because the notices are local objects of the functions that show
        // them and are gone once openDialog() returns.
        openAfterEscape = d->isVisible();
    });
    QVERIFY(visit.dialog != nullptr);
    QVERIFY(openAfterEscape);
}

void DialogKeyboardTest::focusedButtonShowsTheFocus_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("focusedAtOpening"); // else one Tab brings the focus
    QTest::newRow("game number: ＯＫ, the default button")
        << Dialog::gameNumber << "okButton" << false;
    QTest::newRow("stalemate: OK") << Dialog::stalemate << "okButton" << true;
    QTest::newRow("congratulations: はい") << Dialog::congratulations << "yesButton" << true;
    QTest::newRow("congratulations: いいえ") << Dialog::congratulations << "noButton" << false;
    QTest::newRow("version: OK") << Dialog::version << "okButton" << true;
}

// Takes one picture of the button with the focus and one without, in whichever order the dialog
// offers them, and expects them to differ. はい has the focus at opening: the first picture is the
// focused one, then Tab moves on and the second is the unfocused one. For いいえ the order is
// reversed.
void DialogKeyboardTest::focusedButtonShowsTheFocus() {
    QFETCH(Dialog, which);
    QFETCH(QString, button);
    QFETCH(bool, focusedAtOpening);
    ModalVisit visit;
    QImage focusedLook, unfocusedLook;
    bool focusSeen = false;
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        if (!activate(d)) return;
        auto* pushButton = d->findChild<QPushButton*>(button);
        // At opening no key has been pressed yet: the sign must not wait for one.
        (focusedAtOpening ? focusedLook : unfocusedLook) = pushButton->grab().toImage();
        // With a single button Tab would bring the focus straight back to it, so the focus is
        // taken away directly.
        if (focusedAtOpening && d->findChildren<QPushButton*>().size() == 1)
            pushButton->clearFocus(); // the only control that can take the focus
        else
            pressKey(d, Qt::Key_Tab);
        // True when the button has ended in the state opposite to the one given for the opening:
        // without the focus if focusedAtOpening, with it otherwise.
        focusSeen = pushButton->hasFocus() != focusedAtOpening;
        (focusedAtOpening ? unfocusedLook : focusedLook) = pushButton->grab().toImage();
    });
    QVERIFY(visit.dialog != nullptr);
    QVERIFY(focusSeen);
    QVERIFY(!focusedLook.isNull());
    QVERIFY2(focusedLook != unfocusedLook, "the focused button looks like the unfocused one");
}

void DialogKeyboardTest::controlsHaveTheirSpokenNames_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    // The shown prompt has a line break, three ideographic spaces and an ordinary space between
    // its two parts; parts::spoken() folds all five into the one space expected here.
    const QString prompt = QStringLiteral("ゲーム番号を選んでください。 （１から１００００）");
    struct Row {
        Dialog which;
        const char* control;
        QString name;
        QAccessible::Role role;
    };
    // The texts are written out instead of taken from dialog_texts.h, so a change made there by
    // mistake fails here. A wanted change has to be made in both places.
    const Row rows[] = {
        {Dialog::gameNumber, "promptLabel", prompt, QAccessible::StaticText},
        {Dialog::gameNumber, "numberBox", prompt, QAccessible::EditableText},
        {Dialog::gameNumber, "okButton", "ＯＫ", QAccessible::Button},
        {Dialog::gameNumber, "cancelButton", "キャンセル", QAccessible::Button},
        {Dialog::stalemate, "noticePicture", "お知らせ", QAccessible::Graphic},
        {Dialog::stalemate, "messageLabel", "もう取れません。Ｆ２キーで戻してください。",
         QAccessible::StaticText},
        {Dialog::stalemate, "okButton", "OK", QAccessible::Button},
        {Dialog::congratulations, "noticePicture", "お知らせ", QAccessible::Graphic},
        {Dialog::congratulations, "messageLabel", "あなたの勝ちです。もう一度プレイしますか？",
         QAccessible::StaticText},
        {Dialog::congratulations, "yesButton", "はい", QAccessible::Button},
        {Dialog::congratulations, "noButton", "いいえ", QAccessible::Button},
        {Dialog::version, "programIcon", "Kolvash", QAccessible::Graphic},
        {Dialog::version, "nameLabel", "Kolvash Version 3.8", QAccessible::StaticText},
        {Dialog::version, "noteLabel", "全10000面、どの面も必ず解けます。",
         QAccessible::StaticText},
        {Dialog::version, "okButton", "OK", QAccessible::Button},
    };
    for (const Row& r : rows)
        QTest::addRow("%s: %s", nameOf(r.which), r.control)
            << r.which << r.control << r.name << int(r.role);
}

void DialogKeyboardTest::controlsHaveTheirSpokenNames() {
    QFETCH(Dialog, which);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    ModalVisit visit;
    // These starting values match no row, so a missing control, or one without an accessible
    // interface, fails with a message that says so.
    QString spoken = QStringLiteral("no such control");
    int seenRole = -1;
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        QWidget* widget = d->findChild<QWidget*>(control);
        if (widget == nullptr) return;
        // Asks through the interface a screen reader uses, not the widget's own property. Qt owns
        // the interface, so it is not deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr) return;
        spoken = accessible->text(QAccessible::Name);
        seenRole = accessible->role();
    });
    QVERIFY(visit.dialog != nullptr);
    QCOMPARE(spoken, name);
    QCOMPARE(seenRole, role);
}

// What a screen reader reads with each dialog as it opens, and with each
// answer of the congratulations: the README's words.
void DialogKeyboardTest::messagesAndAnswersAreDescribed_data() {
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<QString>("control"); // empty: the dialog itself
    QTest::addColumn<QString>("description");
    struct Row {
        Dialog which;
        const char* control;
        QString description;
    };
    // The stalemate row holds the message alone. showStalemateNotice() puts the news of the move
    // before it, so this row holds only for a notice opened with no news.
    const Row rows[] = {
        {Dialog::gameNumber, "", "ゲーム番号を選んでください。 （１から１００００）"},
        {Dialog::stalemate, "", "もう取れません。Ｆ２キーで戻してください。"},
        {Dialog::congratulations, "", "あなたの勝ちです。もう一度プレイしますか？"},
        {Dialog::congratulations, "yesButton", "新しいゲームを始めます。"},
        {Dialog::congratulations, "noButton", "ゲームを終わります。"},
        {Dialog::version, "", "全10000面、どの面も必ず解けます。"},
    };
    for (const Row& r : rows)
        QTest::addRow("%s: %s", nameOf(r.which), *r.control ? r.control : "the dialog")
            << r.which << QString::fromLatin1(r.control) << r.description;
}

void DialogKeyboardTest::messagesAndAnswersAreDescribed() {
    QFETCH(Dialog, which);
    QFETCH(QString, control);
    QFETCH(QString, description);
    ModalVisit visit;
    QString read = QStringLiteral("no such control");
    openDialog(which, &owner_, {150, 307}, visit, [&](QDialog* d) {
        QWidget* widget = control.isEmpty() ? d : d->findChild<QWidget*>(control);
        if (widget == nullptr) return;
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            read = accessible->text(QAccessible::Description);
    });
    QVERIFY(visit.dialog != nullptr);
    QCOMPARE(read, description);
}

// Creates the QApplication before the test object, as owner_ is a widget and cannot be made
// without one. The moc file is included below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(DialogKeyboardTest)
#include "dialog_keyboard_test.moc"
