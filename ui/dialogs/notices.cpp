// The stalemate notice and the congratulations, shown at a place chosen by the
// main window. Both are created for one showing and destroyed when it ends.
#include "dialog_parts.h"
#include "dialog_texts.h"
#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace kolvash::ui {

namespace {

// What a screen reader says for the notice picture.
const QString kNoticePictureName = QStringLiteral("お知らせ");

} // namespace

void showStalemateNotice(QWidget* owner, QPoint outerTopLeft, const QImage& notice,
                         const QString& news) {
    QDialog dialog(owner);
    parts::setUpFrame(&dialog, "stalemateNotice", texts::stalemateCaption, QSize(185, 87));
    parts::addPicture(&dialog, "noticePicture", QRect(8, 16, 32, 32), notice, kNoticePictureName);
    parts::addLabel(&dialog, "messageLabel", QRect(48, 16, 129, 49), texts::stalemateMessage,
                    {9.75, false});
    // Created after the label, so the button lies above the strip where the
    // two boxes overlap and takes every press on its face.
    QPushButton* ok =
        parts::addButton(&dialog, "okButton", QRect(56, 56, 81, 27), texts::ok, {9, false});
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    ok->setFocus();
    // A screen reader reads a dialog's labels only when they hold three
    // space-separated words; a Japanese sentence is one. The message is the
    // dialog's description, which it reads when the dialog opens. The news of
    // the move comes first: the notice takes the focus at once, and a screen
    // reader drops what was said just before.
    dialog.setAccessibleDescription(news + texts::stalemateMessage);
    dialog.move(outerTopLeft);
    dialog.exec();
}

bool askPlayAgain(QWidget* owner, QPoint outerTopLeft, const QImage& notice) {
    QDialog dialog(owner);
    parts::setUpFrame(&dialog, "congratulationsDialog", texts::congratulationsCaption,
                      QSize(195, 97));
    parts::addPicture(&dialog, "noticePicture", QRect(8, 17, 32, 32), notice, kNoticePictureName);
    parts::addLabel(&dialog, "messageLabel", QRect(56, 16, 123, 26), texts::congratulationsMessage);
    // Neither answer is the dialog's default button: Enter presses the one
    // that has the focus, as with every push button.
    QPushButton* yes = parts::addButton(&dialog, "yesButton", QRect(32, 64, 73, 25), texts::yes);
    QPushButton* no = parts::addButton(&dialog, "noButton", QRect(104, 64, 73, 25), texts::no);

    bool playAgain = true; // also the answer of the close button
    QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &dialog, [&] {
        playAgain = false;
        dialog.accept();
    });
    yes->setFocus();
    dialog.setAccessibleDescription(texts::congratulationsMessage);
    yes->setAccessibleDescription(texts::yesMeans);
    no->setAccessibleDescription(texts::noMeans);
    dialog.move(outerTopLeft);
    dialog.exec();
    return playAgain;
}

} // namespace kolvash::ui
