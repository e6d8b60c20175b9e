// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reaching the accessibility bus, where screen readers listen, on the paths Qt alone misses.

// Qt looks at the X screen for the accessibility bus only once it has reached the session bus.
// With the session bus turned away (session_folders.h), this reads the address the desktop
// announces on the X root window (AT_SPI_BUS) into AT_SPI_BUS_ADDRESS, where Qt goes directly.
// Once Qt has started.
void FindAccessibilityBusWithoutSessionBus();

// Workaround of Qt 6.4 (Debian 12), kept until the oldest Qt supported turns its bridge on by
// itself when given the address: given the bus's address, Qt's bridge joins the bus as it
// is made and announces that it is ready before anything listens, so it never turns itself on
// and no screen reader sees the program. It is told again, once the event loop runs.
void JoinAccessibilityBusGivenByAddress();
