// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessibility_bus.h"

#include "accessibility/accessibility_bus_address.h"
#include "accessibility/accessibility_bus_peer.h"
#include "start/session_folders.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// The address that the X screen names for the accessibility bus, exactly as Qt's bridge reads
// it: the first 512 bytes of the AT_SPI_BUS property of the display's root window, of any format.
QByteArray AccessibilityBusOnXScreen(xcb_connection_t* connection)
{
    const char name[] = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    // The screen that DISPLAY names, whose root window Qt reads.
    char* host = nullptr;
    int display = 0, screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 1 && screen > 0; --screen)
        xcb_screen_next(&roots);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, roots.data->root, atom->atom, XCB_ATOM_STRING, 0, 128),
            nullptr),
        &free);
    if (!property)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

} // namespace

void SurviveBusesThatTurnItAway()
{
    if (!qEnvironmentVariableIsSet("DBUS_FATAL_WARNINGS"))
        qputenv("DBUS_FATAL_WARNINGS", "0");
}

// As Qt's bridge to the accessibility bus is made, it reads the address that the X screen names,
// but only once it has reached the session bus; without one, it is told the address and goes
// there directly. Anyone who can reach the X server can write that address, and libdbus goes
// wherever it leads: "unixexec:" makes it start a program; a bus that never answers holds the
// program for ever, one of another user's lets that user drive it. So the address is read here,
// once (one request, which the server answers as a whole), and Qt is told it only if it is what
// the bus itself writes and names a bus of this user's own that answers in time. Otherwise Qt's
// bridge is kept from joining what it reads there: the name under which it joins is held
// meanwhile by a connection to no bus, which Qt then takes for its own. The name is let go once
// the bridge is made, so that the bridge can still join the bus that the session bus names.
void FindAccessibilityBusOnXScreen()
{
    using namespace std::chrono_literals;
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // The offscreen platform offers the X interface too, with no connection behind it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (!connection || !platform)
        return;
    const QByteArray address = AccessibilityBusOnXScreen(connection);
    const std::string_view announced(address.constData(), address.size());
    if (IsAccessibilityBusAddress(announced) &&
        OwnBusAnswers(AccessibilityBusSocket(announced), 3s)) {
        qputenv("AT_SPI_BUS_ADDRESS", address);
        platform->accessibility();
        return;
    }
    // The name of the connection through which Qt's bridge joins the accessibility bus.
    const QString bridgeConnection = QStringLiteral("a11y");
    if (!SessionBusTurnedAway())
        QDBusConnection::connectToBus(QString::fromLatin1(NoBusAddress), bridgeConnection);
    platform->accessibility();
    QDBusConnection::disconnectFromBus(bridgeConnection);
}

void JoinAccessibilityBusGivenByAddress()
{
    const QByteArray address = qgetenv("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty() || address == NoBusAddress)
        return;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (auto* bridge = dynamic_cast<QObject*>(platform ? platform->accessibility() : nullptr))
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection,
                                  Q_ARG(bool, true));
}
