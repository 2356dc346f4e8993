#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kolvash::ui {

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The paint runs after this filter returns and the frame is handed to
        // the window system in the same pass, before the queued quit runs.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

void quitAfterFirstPaintIfAsked(QWidget* widget) {
    if (qEnvironmentVariableIsEmpty("KOLVASH_EXIT_AFTER_FIRST_PAINT")) return;
    widget->installEventFilter(new FirstPaintProbe(widget));
}

} // namespace kolvash::ui
