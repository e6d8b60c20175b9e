// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/platform_failure.h"

#include <string_view>

namespace {

std::string AskedFor(const std::string& asked)
{
    return asked.empty() ? std::string() : "QT_QPA_PLATFORM=" + asked + ": ";
}

std::string PlatformFailure(std::string_view platform, const std::string& x,
                            const std::string& wayland,
                            const std::function<bool(const std::string&)>& qtSaid)
{
    const std::string name(platform.substr(0, platform.find(':')));
    const bool missing = qtSaid("Could not find the Qt platform plugin \"" + name + "\"");
    if (name == "xcb")
        return x.empty() ? "no X display is set" : "the X display \"" + x + "\" does not answer";
    if (name.starts_with("wayland"))
        return missing ? "Qt's Wayland support is not installed (package qt6-wayland)"
                       : "the Wayland display \"" + (wayland.empty() ? "wayland-0" : wayland) +
                             "\" does not answer";
    return missing ? "Qt has no platform \"" + name + "\""
                   : "Qt's platform \"" + name + "\" did not start";
}

} // namespace

std::string AskedPlatformFailure(const std::string& asked, const std::string& x,
                                 const std::string& wayland,
                                 const std::function<bool(const std::string&)>& qtSaid)
{
    std::string failures;
    std::string_view rest = asked;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (const std::string_view platform = rest.substr(0, end); !platform.empty())
            failures +=
                (failures.empty() ? "" : ", and ") + PlatformFailure(platform, x, wayland, qtSaid);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return AskedFor(asked) + failures;
}

std::string NoScreenFailure(const std::string& asked, const std::string& platform)
{
    return AskedFor(asked) + "Qt's platform \"" + platform + "\" found no screen";
}
