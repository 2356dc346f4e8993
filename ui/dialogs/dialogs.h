// The game's four small dialogs: the game-number dialog, the stalemate notice,
// the congratulations and the version box; and the records dialog. Each is
// modal, has a fixed frame with a close button only, no icon and no taskbar
// entry, and lays its controls out at fixed pixel places, its texts in pixel
// sizes that scale with them, all enlarged by the dialogs' scale. They take
// and return plain values; what the caller does with the answer is the main
// window's part.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class QCloseEvent;
class QLineEdit;

namespace kolvash::ui {

// How large the dialogs are drawn: the board's zoom. Every dialog opened from
// then on (and the kept game-number dialog at its next opening) lays out its
// boxes, sets its texts and draws its picture `factor` times as large as at 1,
// the default. A factor that is not a positive number counts as 1.
void setDialogScale(qreal factor);
qreal dialogScale();

// Asks for a game number. Created on first use and kept: OK and Cancel only
// hide it, so the next ask() shows it again with an empty box holding the
// focus. Its close button destroys it (deleteLater), so the owner keeps it in
// a QPointer and creates it afresh when the pointer is null.
class GameNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameNumberDialog(QWidget* owner);
    // Shows the dialog modally, centred over the owner when created and when
    // laid out again at a new zoom since its last opening. Returns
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

// The pictures come at the dialogs' scale: for a factor f, round(32 f dpr)
// device pixels square (dpr, the screen's device pixel ratio), which are shown
// pixel for pixel in the picture's box of 32 f; an image of another size is
// scaled to the box (by whole blocks of pixels when it divides the box).

// The stalemate notice, with its outer top-left at `outerTopLeft` (screen
// coordinates). A screen reader hears `news` (the move that ended in it)
// before the message; the notice shows only the message. Returns when
// closed.
void showStalemateNotice(QWidget* owner, QPoint outerTopLeft, const QImage& notice,
                         const QString& news = {});

// The congratulations. Returns true for "はい" or the close button, false for
// "いいえ" (the caller then ends the program at once).
bool askPlayAgain(QWidget* owner, QPoint outerTopLeft, const QImage& notice);

// The version box, centred over the owner.
void showVersion(QWidget* owner, const QImage& programIcon);

// What the records dialog shows: the totals and the last games, newest first.
struct RecordsSummary {
    int played = 0;
    int won = 0;
    int wonUnaided = 0; // won with neither undo nor hints
    int longestRun = 0;
    struct Row {
        int gameNumber = 0;
        bool won = false;
        QString when;
        int undos = 0;
        bool hints = false;
        bool demonstration = false;
        std::optional<int> grade; // 1 (easiest) to 5, where known
    };
    std::vector<Row> last;
};

// The totals in one sentence, as shown and as a screen reader says them.
QString totalsText(const RecordsSummary& summary);

// The records dialog, centred over the owner; returns when closed.
void showRecords(QWidget* owner, const RecordsSummary& summary);

} // namespace kolvash::ui
