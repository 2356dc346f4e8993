/*
 * Drives dialogs whose calls block until they close. openDialog first queues the action through
 * answerNextModal, then makes the blocking call, whose nested event loop runs the action;
 * ModalVisit carries what was seen back to the test. The input helpers send to a widget's window
 * handle, so that widget needs a native window first. The text helpers lay text out themselves or
 * ask the label, without a rendered image.
 */
#include "dialog_test_support.h"

#include "dialogs.h"
#include "fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QPointer>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

namespace kolvash::ui::testing {

const char* nameOf(Dialog which) {
    switch (which) {
    case Dialog::gameNumber:
        return "game number";
    case Dialog::stalemate:
        return "stalemate";
    case Dialog::congratulations:
        return "congratulations";
    case Dialog::version:
        return "version";
    }
    return "?";
}

void answerNextModal(ModalVisit& visit, std::function<void(QDialog*)> act) {
    // A zero timer waits for an event loop, so it must be armed before the blocking call. The
    // lambda keeps a reference to `visit`, which must outlive it.
    QTimer::singleShot(0, [&visit, act = std::move(act)] {
        visit.dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (visit.dialog == nullptr) return;
        act(visit.dialog);
        // Looked up afresh, since `act` may have closed or even destroyed the dialog found above.
        QDialog* still = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (still != nullptr && still->isVisible()) {
            visit.leftOpen = true;
            still->done(QDialog::Rejected);
        }
    });
}

bool openDialog(Dialog which, QWidget* owner, QPoint at, ModalVisit& visit,
                std::function<void(QDialog*)> act) {
    answerNextModal(visit, std::move(act));
    switch (which) {
    case Dialog::gameNumber: {
        // Its close button destroys it later, so it lives on the heap.
        QPointer<GameNumberDialog> dialog = new GameNumberDialog(owner);
        const bool answered = dialog->ask().has_value();
        // The QPointer is null if the dialog was destroyed meanwhile, and deleting null does
        // nothing.
        delete dialog;
        return answered;
    }
    case Dialog::stalemate:
        showStalemateNotice(owner, at, testPicture(Qt::red));
        return true;
    case Dialog::congratulations:
        return askPlayAgain(owner, at, testPicture(Qt::red));
    case Dialog::version:
        showVersion(owner, testPicture(Qt::blue));
        return true;
    }
    return false;
}

QImage testPicture(QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Pixel (4, 6) has an even sum and is black; (5, 6) is odd and takes `colour`.
    for (int y = 6; y < 16; ++y)
        for (int x = 4; x < 24; ++x) image.setPixelColor(x, y, (x + y) % 2 ? colour : Qt::black);
    return image;
}

void pressCloseButton(QWidget* window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void pressKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
}

bool isGothicFamily(const QString& family) {
    return gothicFamilies().contains(family, Qt::CaseInsensitive);
}

QString drawingFamily(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Where fallback splits the text among several faces, just the first run's is reported.
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

int lineCount(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    // Rounding absorbs small extras: 50 px at 16 px a line is 3.125, hence 3.
    return qRound(double(label->heightForWidth(label->width())) / metrics.height());
}

} // namespace kolvash::ui::testing
