#include "accessibility_status.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMetaObject>
#include <cstdio>

// Qt's AT-SPI bridge and its status reader. Qt offers no public way to make
// the bridge read the status again: the reader (DBusConnection) is a private
// member of the bridge, its re-reading a private slot, and the bridge's public
// slot enabledChanged needs the connection to the accessibility bus that only
// the reader makes.
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>

namespace kolvash::ui {

namespace {

const QString kStatusService = QStringLiteral("org.a11y.Bus");
const QString kStatusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");

// The bridge's status reader, reached through an explicit instantiation,
// which C++ lets name a private member.
using ReaderMember = DBusConnection* QSpiAccessibleBridge::*;
ReaderMember statusReaderMember();
template <ReaderMember member>
struct StatusReaderAccess {
    friend ReaderMember statusReaderMember() { return member; }
};
template struct StatusReaderAccess<&QSpiAccessibleBridge::dbusConnection>;

// Qt's bridge serves the X11 and Wayland platforms; on any other (offscreen,
// for instance) there is none to ask.
QSpiAccessibleBridge* atSpiBridge() {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return nullptr;
    return QSpiAccessibleBridge::instance();
}

// Whether Qt's bridge follows the status at all: with the bus address given
// by hand, or always on by Qt's own variable, it stays on whatever the status.
bool statusIgnoredByQt() {
    return qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS") ||
           qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace

AccessibilityStatus::AccessibilityStatus(QObject* parent) : QObject(parent) {
    if (statusIgnoredByQt()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kStatusService, kStatusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// The bridge's reader compares the status with what it last read: on a change
// it connects to the accessibility bus (the first time) and switches the
// bridge on or off.
void AccessibilityStatus::propertiesChanged(const QString& interface, const QVariantMap&,
                                            const QStringList&) {
    if (interface != kStatusInterface) return;
    QSpiAccessibleBridge* bridge = atSpiBridge();
    if (bridge && bridge->*statusReaderMember() &&
        QMetaObject::invokeMethod(bridge->*statusReaderMember(), "serviceRegistered"))
        return;
    if (toldCannotFollow_) return;
    toldCannotFollow_ = true;
    std::fprintf(stderr, "kolvash: the accessibility status changed, but this platform's "
                         "accessibility follows it only when the game starts\n");
}

} // namespace kolvash::ui
