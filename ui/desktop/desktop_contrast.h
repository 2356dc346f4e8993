// Whether the desktop asks programs for high contrast. Qt before 6.10 tells
// nothing of it (Qt 6.4 and 6.8 know only the light or dark colour scheme),
// so the desktop's settings portal is asked over the session bus: the
// standard key org.freedesktop.appearance contrast (1: higher contrast) and
// GNOME's own org.gnome.desktop.a11y.interface high-contrast, which the GNOME
// and GTK portals pass on. Qt 6.10 and later tell it in their style hints.
// The question is asked without waiting; the answer, and every later change,
// come as wishChanged().
#pragma once

#include <QObject>

class QDBusPendingCallWatcher;
class QDBusVariant;
class QString;
class QVariant;

namespace kolvash::ui {

class DesktopContrast : public QObject {
    Q_OBJECT
public:
    explicit DesktopContrast(QObject* parent);

signals:
    // The desktop's wish as first learnt and after each change.
    void wishChanged(bool high);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void ask(const QString& group, const QString& key);
    void answered(QDBusPendingCallWatcher* call, const QString& group);
    void take(const QString& group, const QVariant& value);

    // What each source last said.
    bool appearanceHigh_ = false;
    bool gnomeHigh_ = false;
    bool told_ = false;
    bool last_ = false;
};

} // namespace kolvash::ui
