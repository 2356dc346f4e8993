// Helpers for driving the game's modal dialogs from Qt Test without a person:
// a zero-delay timer finds the dialog once its modal loop runs and acts on it.
#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace kolvash::ui::testing {

// What a test saw of the modal dialog it answered.
struct ModalVisit {
    QDialog* dialog = nullptr; // null when no modal dialog was open
    bool leftOpen = false;     // the action did not close it (it was then rejected)
};

// Arms a timer that runs `act` on the modal dialog as soon as the caller's
// exec() loop runs. Should `act` leave the dialog open, it is rejected so the
// test cannot hang; `visit` then says so.
inline void answerNextModal(ModalVisit& visit, std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, [&visit, act = std::move(act)] {
        visit.dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (visit.dialog == nullptr) return;
        act(visit.dialog);
        QDialog* still = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (still != nullptr && still->isVisible()) {
            visit.leftOpen = true;
            still->done(QDialog::Rejected);
        }
    });
}

// The title bar's close button: the window system sends the window a close
// event, which Qt passes to the widget as a spontaneous close.
inline void pressCloseButton(QWidget* window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// The proportional Japanese Gothic faces the dialogs may resolve to.
inline bool isGothicFamily(const QString& family) {
    static const QStringList names = {QStringLiteral("ＭＳ Ｐゴシック"),
                                      QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                      QStringLiteral("IPA Pゴシック")};
    return names.contains(family, Qt::CaseInsensitive);
}

// The face that actually draws `text` in `font` (after any fallback).
inline QString drawingFamily(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

// How many lines a word-wrapping label lays its text out in at its width.
inline int lineCount(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    return qRound(double(label->heightForWidth(label->width())) / metrics.height());
}

} // namespace kolvash::ui::testing
