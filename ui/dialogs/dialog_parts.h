// Building blocks shared by the four dialogs: the common frame and the three
// kinds of control (label, button, picture) placed at fixed client pixels.
// Every control carries its accessible name, the text a screen reader speaks.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace kolvash::ui::parts {

// Gives `dialog` the frame all four dialogs share: fixed client size, title
// bar with a close button only, no window icon, modal, the dialogs' default
// font, and no cancel key (Escape does nothing).
void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client);

// Puts the dialog's outer top-left corner halfway over the owner's window frame,
// kept on the owner's screen.
void centreOver(QDialog* dialog, const QWidget* owner);

// A label that breaks its text into lines at its width, text at the top left.
// Without a font it keeps the dialog's default font.
QLabel* addLabel(QWidget* parent, const char* name, QRect box, const QString& text,
                 const QFont* font = nullptr);

// A push button that draws a focus frame whenever it has the focus. Enter and
// Space press it while it has the focus.
QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       const QFont* font = nullptr);

// An image view: shows `picture` unscaled with its top-left at `at`.
QLabel* addPicture(QWidget* parent, const char* name, QPoint at, const QImage& picture,
                   const QString& spokenName);

// The text as a screen reader should say it: without the & of an access key,
// line breaks and padding folded into single spaces.
QString spoken(const QString& text);

} // namespace kolvash::ui::parts
