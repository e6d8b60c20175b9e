// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_bus.h"

#include "session_folders.h"

#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Hands the accessibility bus's address from the X root window to Qt when the session bus was
// turned away, and wakes Qt's bridge once an address is set. The two functions meet only in the
// AT_SPI_BUS_ADDRESS environment variable: the first fills it unless it already has a value, and
// the second does nothing while it is empty, so the first has to run before the second.
void FindAccessibilityBusWithoutSessionBus()
{
    if (!SessionBusTurnedAway() || !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // The offscreen platform offers the X interface too, with no connection behind it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const char name[] = "AT_SPI_BUS";
    // The 1 asks only for an atom that exists already, so a name unknown to the server gives none.
    // The reply is the caller's to free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The length counts units of four bytes, so 4096 reads up to 16384 bytes.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 4096),
            nullptr),
        &free);
    // A property that is not set has format 0 and ends here too.
    if (!property || property->format != 8)
        return;
    const QByteArray address(static_cast<const char*>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
    if (!address.isEmpty())
        qputenv("AT_SPI_BUS_ADDRESS", address);
}

void JoinAccessibilityBusGivenByAddress()
{
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    // A null platform or a bridge that is no QObject gives null, and nothing is called.
    if (auto* bridge = dynamic_cast<QObject*>(platform ? platform->accessibility() : nullptr))
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection,
                                  Q_ARG(bool, true));
}
