// Form3 and GameOver: the two notices shown at a place chosen by the main
// window. Both are created for one showing and destroyed when it ends.
#include "dialog_parts.h"
#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace kolvash::ui {

void showStalemateNotice(QWidget* owner, QPoint outerTopLeft, const QImage& notice32) {
    parts::FixedDialog form3(owner, "Form3", QStringLiteral("手詰まり"), QSize(185, 87));
    parts::addPicture(&form3, "Image1", QPoint(8, 16), notice32);
    const QFont labelFont = gothicFont(9.75, false);
    parts::addLabel(&form3, "Label1", QRect(48, 16, 129, 49),
                    QStringLiteral("もう取れません。Ｆ２キーで戻してください。"), &labelFont);
    // Created after the label, so the button lies above the strip where the
    // two boxes overlap and takes every press on its face.
    const QFont buttonFont = gothicFont(9, false);
    QPushButton* ok = parts::addButton(&form3, "Command1", QRect(56, 56, 81, 27),
                                       QStringLiteral("OK"), &buttonFont);
    QObject::connect(ok, &QPushButton::clicked, &form3, &QDialog::accept);
    ok->setFocus();
    form3.move(outerTopLeft);
    form3.exec();
}

bool askPlayAgain(QWidget* owner, QPoint outerTopLeft, const QImage& notice32) {
    parts::FixedDialog gameOver(owner, "GameOver", QStringLiteral("おめでとう"), QSize(195, 97));
    parts::addPicture(&gameOver, "Image1", QPoint(8, 17), notice32);
    parts::addLabel(&gameOver, "Label1", QRect(56, 16, 123, 26),
                    QStringLiteral("あなたの勝ちです。もう一度プレイしますか？"));
    QPushButton* yes =
        parts::addButton(&gameOver, "Command1", QRect(32, 64, 73, 25), QStringLiteral("はい"));
    QPushButton* no =
        parts::addButton(&gameOver, "Command2", QRect(104, 64, 73, 25), QStringLiteral("いいえ"));
    // Neither answer is the default: Enter alone must not pick one.
    yes->setAutoDefault(false);
    no->setAutoDefault(false);

    bool playAgain = true; // also the answer of the close button
    QObject::connect(yes, &QPushButton::clicked, &gameOver, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &gameOver, [&] {
        playAgain = false;
        gameOver.accept();
    });
    yes->setFocus();
    gameOver.move(outerTopLeft);
    gameOver.exec();
    return playAgain;
}

} // namespace kolvash::ui
