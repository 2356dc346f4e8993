// What the dialog tests share: opening one of the four dialogs and acting on
// it while its modal loop runs, pressing keys and the close button as the
// window system does, and asking which face draws a text.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

class QLabel;

namespace kolvash::ui::testing {

enum class Dialog { gameNumber, stalemate, congratulations, version };

// The dialog's name in test rows: "game number", "stalemate", ...
const char* nameOf(Dialog which);

// What a test saw of the modal dialog it answered.
struct ModalVisit {
    QDialog* dialog = nullptr; // null when no modal dialog was open
    bool leftOpen = false;     // the action did not close it (it was then rejected)
};

// Arms a timer that runs `act` on the modal dialog as soon as the caller's
// exec() loop runs. Should `act` leave the dialog open, it is rejected so the
// test cannot hang; `visit` then says so.
void answerNextModal(ModalVisit& visit, std::function<void(QDialog*)> act);

// Opens `which` over `owner` (the notices with their outer top-left at `at`)
// and runs `act` on it while it is open. Returns the dialog's answer: OK was
// pressed in the game-number dialog, play again in the congratulations; true
// for the two dialogs that only close.
bool openDialog(Dialog which, QWidget* owner, QPoint at, ModalVisit& visit,
                std::function<void(QDialog*)> act);

// The pictures openDialog gives the dialogs: a checked patch of `colour` and
// black on a transparent ground, which no real icon matches by accident and
// on which any smoothing shows. Red for the notices, blue for the version box.
QImage testPicture(QColor colour);

// The title bar's close button: the window system sends the window a close
// event, which Qt passes to the widget as a spontaneous close.
void pressCloseButton(QWidget* window);

// A key pressed and released as the window system delivers it: to the
// dialog's window, from where Qt hands it to the control with the focus.
void pressKey(QWidget* window, Qt::Key key);

// True for the proportional Japanese Gothic faces the game uses.
bool isGothicFamily(const QString& family);

// The face that actually draws `text` in `font` (after any fallback).
QString drawingFamily(const QFont& font, const QString& text);

// How many lines a word-wrapping label lays its text out in at its width.
int lineCount(const QLabel* label);

} // namespace kolvash::ui::testing
