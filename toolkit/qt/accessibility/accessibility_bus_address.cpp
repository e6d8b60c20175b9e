// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessibility_bus_address.h"

#include <cstddef>

namespace {

// Checks a bus address against a narrow grammar and takes the socket's name out of one that
// passed. The check splits what follows "unix:" at its commas into pairs of key and value, and
// tests each value's escapes before it looks at the key. The extraction repeats the split but not
// the checks, so it relies on an address that the check has accepted. Both decode escapes with the
// same helper, and neither keeps any state between calls.
bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a hex digit. The decimal digits sort before the letters, and 0x20 folds upper case into
// lower: 'F' becomes 'f', which gives 5 + 10 = 15.
int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The bytes that libdbus and GLib write as they are; every other byte is written %XX.
bool NeedsNoEscape(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
}

// A value as the bus's launcher writes one. An escape stands for a byte that a folder's name
// may hold (a space, say), never for a control character or one of the address's separators:
// what is checked here is then what libdbus reads.
bool IsValue(std::string_view value)
{
    if (value.empty())
        return false;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (NeedsNoEscape(value[at]))
            continue;
        // Both digits must lie within the value: "%4" at its end is refused.
        if (value[at] != '%' || at + 2 >= value.size() || !IsHexDigit(value[at + 1]) ||
            !IsHexDigit(value[at + 2]))
            return false;
        const int byte = HexValue(value[at + 1]) * 16 + HexValue(value[at + 2]);
        // "%2c" gives 2 * 16 + 12 = 44, a comma, and is refused; "%20" gives 32, a space, and
        // passes.
        if (byte < 0x20 || byte == 0x7f || byte == ':' || byte == ',' || byte == ';' || byte == '=')
            return false;
        at += 2;
    }
    return true;
}

bool IsGuid(std::string_view value)
{
    if (value.size() != 32)
        return false;
    for (char c : value)
        if (!IsHexDigit(c))
            return false;
    return true;
}

} // namespace

bool IsAccessibilityBusAddress(std::string_view address)
{
    constexpr std::string_view method = "unix:";
    if (!address.starts_with(method))
        return false;
    int sockets = 0, guids = 0;
    std::string_view rest = address.substr(method.size());
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        const std::size_t equals = pair.find('=');
        // A comma at the end of the address leaves an empty pair, which is refused here.
        if (equals == std::string_view::npos)
            return false;
        const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (!IsValue(value))
            return false;
        // IsValue has refused empty values, so front() has a character to read.
        if (key == "path" && value.front() == '/')
            ++sockets;
        else if (key == "abstract")
            ++sockets;
        else if (key == "guid" && IsGuid(value))
            ++guids;
        else
            return false;
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    // A guid alone names no socket, and a path beside an abstract name would name two.
    return sockets == 1 && guids <= 1;
}

std::string AccessibilityBusSocket(std::string_view address)
{
    std::string socket;
    for (std::string_view rest = address.substr(address.find(':') + 1); !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract")
            continue;
        // The leading NUL tells an abstract name from a path, which begins with '/'.
        if (key == "abstract")
            socket += '\0';
        const std::string_view value = pair.substr(equals + 1);
        for (std::size_t at = 0; at < value.size(); ++at)
            if (value[at] == '%' && at + 2 < value.size()) {
                // "/tmp/a%20b" becomes "/tmp/a b".
                socket += static_cast<char>(HexValue(value[at + 1]) * 16 + HexValue(value[at + 2]));
                at += 2;
            } else {
                socket += value[at];
            }
    }
    return socket;
}
