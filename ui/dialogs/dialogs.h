// The game's four small dialogs: the game-number dialog, the stalemate notice,
// the congratulations and the version box. Each is modal, has a fixed frame
// with a close button only, no icon and no taskbar entry, and lays its
// controls out at fixed pixel places, its texts in pixel sizes that scale with
// them. They take and return plain values; what the caller does with the
// answer is the main window's part.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class QCloseEvent;
class QLineEdit;

namespace kolvash::ui {

// Asks for a game number. Created on first use and kept: OK and Cancel only
// hide it, so the next ask() shows it again with an empty box holding the
// focus. Its close button destroys it (deleteLater), so the owner keeps it in
// a QPointer and creates it afresh when the pointer is null.
class GameNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameNumberDialog(QWidget* owner);
    // Shows the dialog modally, centred over the owner when created. Returns
    // the typed text when OK was pressed (Enter in the box presses OK),
    // nothing on Cancel or the close button. Escape does nothing.
    std::optional<QString> ask();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void okClicked();
    void cancelClicked();
    void emptyBox();

    QLineEdit* numberBox_ = nullptr;
    std::optional<QString> answer_;
};

// The stalemate notice, with its outer top-left at `outerTopLeft` (screen
// coordinates). A screen reader hears `news` (the move that ended in it)
// before the message; the notice shows only the message. Returns when
// closed.
void showStalemateNotice(QWidget* owner, QPoint outerTopLeft, const QImage& notice32,
                         const QString& news = {});

// The congratulations. Returns true for "はい" or the close button, false for
// "いいえ" (the caller then ends the program at once).
bool askPlayAgain(QWidget* owner, QPoint outerTopLeft, const QImage& notice32);

// The version box, centred over the owner.
void showVersion(QWidget* owner, const QImage& programIcon32);

} // namespace kolvash::ui
