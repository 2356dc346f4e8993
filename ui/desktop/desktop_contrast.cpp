#include "desktop_contrast.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QStyleHints>
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#endif

namespace kolvash::ui {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrastKey = QStringLiteral("contrast");
const QString kGnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kGnomeHighContrastKey = QStringLiteral("high-contrast");

// Read answers a variant that holds the value's variant (the portal's first
// version did so, and later ones keep it for Read); SettingChanged gives the
// value's variant itself.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        value = inner.variant();
    }
    return value;
}

} // namespace

DesktopContrast::DesktopContrast(QObject* parent) : QObject(parent) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    const QAccessibilityHints* hints = QGuiApplication::styleHints()->accessibility();
    connect(hints, &QAccessibilityHints::contrastPreferenceChanged, this,
            [this](Qt::ContrastPreference preference) {
                take(kAppearance, preference == Qt::ContrastPreference::HighContrast ? 1 : 0);
            });
    take(kAppearance, hints->contrastPreference() == Qt::ContrastPreference::HighContrast ? 1 : 0);
#endif
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The bus finds the slot's parameter types by name, which Qt 6 knows of
    // a D-Bus type only once it is registered.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(kPortal, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    ask(kAppearance, kContrastKey);
    ask(kGnomeA11y, kGnomeHighContrastKey);
}

// Asked without waiting: a portal that must first be started answers late,
// and the first frame does not wait for it.
void DesktopContrast::ask(const QString& group, const QString& key) {
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    read << group << key;
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, group](QDBusPendingCallWatcher* done) { answered(done, group); });
}

// No portal, or a portal without the key, leaves the wish as it was.
void DesktopContrast::answered(QDBusPendingCallWatcher* call, const QString& group) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) return;
    take(group, unwrapped(reply.value().variant()));
}

void DesktopContrast::settingChanged(const QString& group, const QString& key,
                                     const QDBusVariant& value) {
    if ((group == kAppearance && key == kContrastKey) ||
        (group == kGnomeA11y && key == kGnomeHighContrastKey))
        take(group, unwrapped(value.variant()));
}

void DesktopContrast::take(const QString& group, const QVariant& value) {
    if (group == kAppearance)
        appearanceHigh_ = value.toUInt() == 1;
    else
        gnomeHigh_ = value.toBool();
    const bool high = appearanceHigh_ || gnomeHigh_;
    if (told_ && high == last_) return;
    told_ = true;
    last_ = high;
    emit wishChanged(high);
}

} // namespace kolvash::ui
