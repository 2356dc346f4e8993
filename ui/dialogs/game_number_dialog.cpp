// The game-number dialog. It is kept between openings; only its close button
// destroys it.
#include "dialog_parts.h"
#include "dialog_texts.h"
#include "dialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kolvash::ui {

GameNumberDialog::GameNumberDialog(QWidget* owner) : QDialog(owner) {
    parts::setUpFrame(this, "gameNumberDialog", texts::numberCaption, QSize(304, 165));
    // Read by a screen reader when the dialog opens (it skips labels of fewer
    // than three space-separated words).
    setAccessibleDescription(parts::spoken(texts::numberPrompt));
    buildControls();
    parts::centreOver(this, owner);
}

void GameNumberDialog::buildControls() {
    // Created in tab order: the box, OK, Cancel (the prompt takes no focus).
    numberBox_ = new QLineEdit(this);
    numberBox_->setObjectName(QStringLiteral("numberBox"));
    numberBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberBox_->setAccessibleName(parts::spoken(texts::numberPrompt));
    parts::place(numberBox_, QRect(104, 72, 81, 33), {18, true});

    const parts::TextSize buttonText{9, true};
    QPushButton* ok =
        parts::addButton(this, "okButton", QRect(48, 120, 89, 33), texts::numberOk, buttonText);
    ok->setDefault(true);
    QPushButton* cancel = parts::addButton(this, "cancelButton", QRect(160, 120, 89, 33),
                                           texts::numberCancel, buttonText);
    parts::addLabel(this, "promptLabel", QRect(48, 24, 225, 41), texts::numberPrompt, {12, true});

    setTabOrder(numberBox_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, &GameNumberDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &GameNumberDialog::cancelClicked);
}

std::optional<QString> GameNumberDialog::ask() {
    // Kept from an opening at another zoom of the board, which has moved.
    if (parts::layOutAgain(this)) parts::centreOver(this, parentWidget());
    answer_.reset();
    numberBox_->setFocus();
    exec();
    return answer_;
}

void GameNumberDialog::okClicked() {
    answer_ = numberBox_->text();
    emptyBox();
    accept();
}

void GameNumberDialog::cancelClicked() {
    emptyBox();
    reject();
}

void GameNumberDialog::emptyBox() {
    numberBox_->setFocus();
    numberBox_->clear();
}

void GameNumberDialog::closeEvent(QCloseEvent* event) {
    // Only the title bar's close button (or close()) gets here; OK and Cancel
    // hide the dialog without a close event.
    QDialog::closeEvent(event);
    if (event->isAccepted()) deleteLater();
}

} // namespace kolvash::ui
