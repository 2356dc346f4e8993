// The version box: the program's name and version.
#include "dialog_parts.h"
#include "dialog_texts.h"
#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace kolvash::ui {

void showVersion(QWidget* owner, const QImage& programIcon) {
    QDialog box(owner);
    parts::setUpFrame(&box, "versionBox", texts::versionCaption, QSize(287, 77));
    parts::addPicture(&box, "programIcon", QRect(8, 16, 32, 32), programIcon,
                      QStringLiteral("Kolvash"));
    parts::addLabel(&box, "nameLabel", QRect(56, 16, 185, 17), texts::versionName, {12, true});
    QPushButton* ok =
        parts::addButton(&box, "okButton", QRect(208, 8, 64, 32), texts::ok, {11.25, false});
    parts::addLabel(&box, "noteLabel", QRect(48, 53, 233, 17), texts::versionNote);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    ok->setFocus();
    // A screen reader reads the labels of three or more space-separated
    // words when the box opens: the name line, not the note (a Japanese
    // sentence has no spaces). The note is the box's description.
    box.setAccessibleDescription(texts::versionNote);
    parts::centreOver(&box, owner);
    box.exec();
}

} // namespace kolvash::ui
