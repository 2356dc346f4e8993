// Building blocks shared by the four dialogs: the common frame and the three
// kinds of control (label, button, picture) placed at fixed client pixels.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace kolvash::ui::parts {

// The dialogs' default font: the application's font, with the Japanese
// characters it lacks taken from the proportional Gothic face.
QFont dialogFont();

// Gives `dialog` the frame all four dialogs share: fixed client size, title bar
// with a close button only, no window icon, modal.
void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client);

// Puts the dialog's outer top-left corner halfway over the owner's window frame,
// kept on the owner's screen.
void centreOver(QDialog* dialog, const QWidget* owner);

// True for the key that would close a Qt dialog by default; the game's dialogs
// have no cancel key, so they swallow it.
bool isCancelKey(int key);

// A dialog with the common frame on which Escape does nothing; the notices and
// the version box are built on it.
class FixedDialog : public QDialog {
public:
    FixedDialog(QWidget* owner, const char* name, const QString& caption, QSize client);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label that breaks its text into lines at its width, text at the top left.
// A default-constructed font leaves the dialog's (the application's) font.
QLabel* addLabel(QWidget* parent, const char* name, QRect box, const QString& text,
                 const QFont* font = nullptr);

QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       const QFont* font = nullptr);

// An image view: shows `picture` unscaled with its top-left at `at`.
QLabel* addPicture(QWidget* parent, const char* name, QPoint at, const QImage& picture);

} // namespace kolvash::ui::parts
