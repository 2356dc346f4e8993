// Form2: asks for a game number. The dialog is kept between openings; only its
// close button destroys it.
#include "dialog_parts.h"
#include "dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kolvash::ui {

namespace {

const QSize kClient(304, 165);

QString promptText() {
    // Three ideographic spaces and one ordinary space centre the range under
    // the first line.
    return QStringLiteral("ゲーム番号を選んでください。") + QLatin1Char('\n') +
           QStringLiteral("\u3000\u3000\u3000 （１から１００００）");
}

} // namespace

GameNumberDialog::GameNumberDialog(QWidget* owner) : QDialog(owner) {
    parts::setUpFrame(this, "Form2", QStringLiteral("ゲームの選択"), kClient);
    buildControls();
    parts::centreOver(this, owner);
}

void GameNumberDialog::buildControls() {
    // Created in tab order: Text1, Command1, Command2 (Label1 takes no focus).
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(gothicFont(18, true));
    text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text1_->setGeometry(104, 72, 81, 33);

    const QFont buttonFont = gothicFont(9, true);
    QPushButton* ok = parts::addButton(this, "Command1", QRect(48, 120, 89, 33),
                                       QStringLiteral("ＯＫ"), &buttonFont);
    ok->setDefault(true);
    QPushButton* cancel = parts::addButton(this, "Command2", QRect(160, 120, 89, 33),
                                           QStringLiteral("キャンセル"), &buttonFont);
    const QFont labelFont = gothicFont(12, true);
    parts::addLabel(this, "Label1", QRect(48, 24, 225, 41), promptText(), &labelFont);

    setTabOrder(text1_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, &GameNumberDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &GameNumberDialog::cancelClicked);
}

std::optional<QString> GameNumberDialog::ask() {
    answer_.reset();
    text1_->setFocus();
    exec();
    return answer_;
}

void GameNumberDialog::okClicked() {
    answer_ = text1_->text();
    emptyBox();
    accept();
}

void GameNumberDialog::cancelClicked() {
    emptyBox();
    reject();
}

void GameNumberDialog::emptyBox() {
    text1_->setFocus();
    text1_->clear();
}

void GameNumberDialog::keyPressEvent(QKeyEvent* event) {
    if (parts::isCancelKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GameNumberDialog::closeEvent(QCloseEvent* event) {
    // Only the title bar's close button (or close()) gets here; OK and Cancel
    // hide the dialog without a close event.
    QDialog::closeEvent(event);
    if (event->isAccepted()) deleteLater();
}

} // namespace kolvash::ui
