// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// Why no window could be opened where the person asked Qt for its platforms by name
// (QT_QPA_PLATFORM, a list of names separated by ";", each with its options after a ":"): for
// each platform asked for, what failed. x and wayland are DISPLAY and WAYLAND_DISPLAY; qtSaid
// tells whether Qt said the given words while it started.
std::string AskedPlatformFailure(const std::string& asked, const std::string& x,
                                 const std::string& wayland,
                                 const std::function<bool(const std::string&)>& qtSaid);

// Why no window could be opened where Qt's platform started but has no screen to show one on,
// as linuxfb has with no framebuffer. asked is QT_QPA_PLATFORM, platform the one Qt started.
std::string NoScreenFailure(const std::string& asked, const std::string& platform);
