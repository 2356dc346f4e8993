// tinver: the program's name and version.
#include "dialog_parts.h"
#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace kolvash::ui {

void showVersion(QWidget* owner, const QImage& programIcon32) {
    parts::FixedDialog tinver(owner, "tinver", QStringLiteral(" バージョン情報"), QSize(287, 77));
    parts::addPicture(&tinver, "Image1", QPoint(8, 16), programIcon32);
    const QFont nameFont = gothicFont(12, true);
    parts::addLabel(&tinver, "Label1", QRect(56, 16, 185, 17),
                    QStringLiteral("Kolvash Version 3.8"), &nameFont);
    const QFont buttonFont = gothicFont(11.25, false);
    QPushButton* ok = parts::addButton(&tinver, "Command1", QRect(208, 8, 64, 32),
                                       QStringLiteral("OK"), &buttonFont);
    parts::addLabel(&tinver, "Label2", QRect(48, 53, 233, 17),
                    QStringLiteral("全10000面、どの面も必ず解けます。"));
    QObject::connect(ok, &QPushButton::clicked, &tinver, &QDialog::accept);
    ok->setFocus();
    parts::centreOver(&tinver, owner);
    tinver.exec();
}

} // namespace kolvash::ui
