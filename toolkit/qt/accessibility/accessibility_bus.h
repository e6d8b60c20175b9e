// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reaching the accessibility bus, where screen readers listen, on the paths Qt alone misses.

// Qt drops a connection that its bus turned away (one whose rules refuse the program, say)
// without closing it, which libdbus takes for a fault of the program's and ends it for (SIGABRT)
// unless told to take such faults for warnings. It is told so here, unless the person running
// the program chose otherwise (DBUS_FATAL_WARNINGS); before Qt's application object is made.
// Workaround of Qt (6.4), kept until the oldest Qt supported closes what it drops.
void SurviveBusesThatTurnItAway();

// The accessibility bus that the desktop announces on the X root window (AT_SPI_BUS), taken only
// if it is one, this user's own, and answers within 3 seconds, and Qt's bridge to it made: the
// address goes into AT_SPI_BUS_ADDRESS, where Qt goes directly, with or without a session bus.
// Anything else there is passed over as if there were no bus, and the program runs on without
// it, or with the one that the session bus names. Once Qt has started. It can go when Qt checks
// what it reads there itself, bounds its wait, and finds the bus without a session bus.
void FindAccessibilityBusOnXScreen();

// Workaround of Qt 6.4 (Debian 12), kept until the oldest Qt supported turns its bridge on by
// itself when given the address: given the bus's address, Qt's bridge joins the bus as it
// is made and announces that it is ready before anything listens, so it never turns itself on
// and no screen reader sees the program. It is told again, once the event loop runs.
void JoinAccessibilityBusGivenByAddress();
