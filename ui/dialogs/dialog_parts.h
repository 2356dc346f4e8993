// Building blocks shared by the dialogs: the common frame and the three kinds
// of control (label, button, picture), placed by their boxes at 1x. Each box,
// text size and picture is shown at the dialogs' scale (setDialogScale), and
// kept with its control, so a dialog laid out at one scale can be laid out
// again at another. Every control carries its accessible name, the text a
// screen reader speaks.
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

// The size of a text: the Gothic at `points` (at 96 dpi), bold or not. No
// points (0) keeps the dialog's default font.
struct TextSize {
    double points = 0;
    bool bold = false;
};

// A box of the 1x layout at the dialogs' scale. Its edges go to the nearest
// whole pixels, so boxes that meet at 1x still meet.
QRect scaled(QRect box);

// The Gothic at `size`, at the dialogs' scale.
QFont scaledFont(TextSize size);

// Gives `dialog` the frame all four dialogs share: fixed client size, title
// bar with a close button only, no window icon, modal, the dialogs' default
// font, and no cancel key (Escape does nothing).
void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client);

// Puts the dialog's outer top-left corner halfway over the owner's window frame,
// kept on the owner's screen.
void centreOver(QDialog* dialog, const QWidget* owner);

// Places `control` at `box` of the 1x layout, its text at `size`, now and at
// every later layOutAgain().
void place(QWidget* control, QRect box, TextSize size = {});

// Lays the dialog and the controls placed in it out again at the dialogs'
// current scale. False, doing nothing, when it is laid out at that scale.
bool layOutAgain(QDialog* dialog);

// A label that breaks its text into lines at its width, text at the top left.
QLabel* addLabel(QWidget* parent, const char* name, QRect box, const QString& text,
                 TextSize size = {});

// A push button that draws a focus frame whenever it has the focus. Enter and
// Space press it while it has the focus.
QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       TextSize size = {});

// An image view: shows `picture` in `box`, pixel for pixel when its size is
// the box's in device pixels (see dialogs.h).
QLabel* addPicture(QWidget* parent, const char* name, QRect box, const QImage& picture,
                   const QString& spokenName);

// The text as a screen reader should say it: without the & of an access key,
// line breaks and padding folded into single spaces.
QString spoken(const QString& text);

} // namespace kolvash::ui::parts
