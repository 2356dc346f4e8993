// The desktop's accessibility status followed while the game runs.
//
// A screen reader switches the status on (IsEnabled and ScreenReaderEnabled of
// org.a11y.Status on the session bus) when it starts and off when it stops,
// and the AT-SPI bus announces each change with PropertiesChanged. Qt 6.4's
// AT-SPI bridge reads the status only once, when the program starts, so a
// game started before the screen reader would never reach the accessibility
// bus. This watcher asks the bridge to read the status again at every change:
// the game joins the accessibility bus when the status turns on, and
// QAccessible::isActive() follows the status both ways, which switches the
// board's keys on and off, at the first switch on even where Qt took the
// accessibility bus's address from the X root window at start-up. Nothing is
// asked at start-up.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace kolvash::ui {

class AccessibilityStatus : public QObject {
    Q_OBJECT
public:
    explicit AccessibilityStatus(QObject* parent);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    bool toldCannotFollow_ = false;
};

} // namespace kolvash::ui
