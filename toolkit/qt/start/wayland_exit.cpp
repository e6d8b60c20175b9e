// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/wayland_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void LeaveAtOnceOnWayland(int exitCode)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
}
