#include "accessibility_status.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGlobal>
#include <cstdio>

// Qt's AT-SPI bridge follows the status by itself from Qt 6.5 on; before, it
// has to be asked. Qt offers no public way to make the bridge read the status
// again: the reader (DBusConnection) is a private member of the bridge, its
// re-reading a private slot, and the bridge's public slot enabledChanged
// needs the connection to the accessibility bus that only the reader makes.
#define KOLVASH_ASK_BRIDGE_TO_REREAD (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))
#if KOLVASH_ASK_BRIDGE_TO_REREAD
#include <QDBusAbstractInterface>
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#endif

namespace kolvash::ui {

namespace {

const QString kStatusService = QStringLiteral("org.a11y.Bus");
const QString kStatusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");

#if KOLVASH_ASK_BRIDGE_TO_REREAD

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

// The reader's re-reading makes a new status object, its child, every time
// and keeps it: the ones it leaves are deleted, so that switching the status
// on and off all day costs nothing. (The reader is used as the QObject it
// is: Qt exports no type information for its own class.)
void rereadStatus(QObject* reader) {
    const QObjectList before = reader->children();
    QMetaObject::invokeMethod(reader, "serviceRegistered");
    for (QObject* child : reader->children()) {
        if (!before.contains(child) && qobject_cast<QDBusAbstractInterface*>(child)) delete child;
    }
}

// Where the X root window holds the accessibility bus's address (AT_SPI_BUS,
// put there by at-spi-bus-launcher on X11 desktops), Qt's reader takes it as
// the status on and connects at once, but tells the bridge before the bridge
// listens; the first real switch on is then no change to the reader. The
// bridge is told here when a switch on finds it connected but off. (Without
// the address the reader connects at the switch on and tells the bridge
// itself.)
void followStatus(QSpiAccessibleBridge* bridge, QObject* reader, bool switchedOn) {
    rereadStatus(reader);
    if (switchedOn && bridge->dBusConnection().isConnected() && !bridge->isActive())
        bridge->enabledChanged(true);
}

// Whether the change turned IsEnabled or ScreenReaderEnabled on.
bool turnsOn(const QVariantMap& changed) {
    for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
        if (changed.value(QLatin1String(name)).toBool()) return true;
    }
    return false;
}
#endif

// Whether Qt's bridge follows the status at all: with the bus address given
// by hand, or always on by Qt's own variable, it stays on whatever the status.
bool statusIgnoredByQt() {
    return qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS") ||
           qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace

AccessibilityStatus::AccessibilityStatus(QObject* parent) : QObject(parent) {
    if (!KOLVASH_ASK_BRIDGE_TO_REREAD || statusIgnoredByQt()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kStatusService, kStatusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// The bridge's reader compares the status with what it last read: on a change
// it connects to the accessibility bus (the first time) and switches the
// bridge on or off.
void AccessibilityStatus::propertiesChanged(const QString& interface,
                                            [[maybe_unused]] const QVariantMap& changed,
                                            const QStringList&) {
    if (interface != kStatusInterface) return;
#if KOLVASH_ASK_BRIDGE_TO_REREAD
    QSpiAccessibleBridge* bridge = atSpiBridge();
    if (bridge && bridge->*statusReaderMember()) {
        followStatus(bridge, bridge->*statusReaderMember(), turnsOn(changed));
        return;
    }
#endif
    if (toldCannotFollow_) return;
    toldCannotFollow_ = true;
    std::fprintf(stderr, "kolvash: the accessibility status changed, but this platform's "
                         "accessibility follows it only when the game starts\n");
}

} // namespace kolvash::ui
