// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a program's window from another process, as a screen reader or a test tool does, and
// asks it to close: the Windows half of the end-to-end tests under Wine. It runs for as long as
// its standard input stays open and answers one command a line, in UTF-8:
//
//   find CAPTION    the top-level window with exactly this caption: "found" or "none"
//   read            the window and each of its child windows, in their Z order:
//                     caption TEXT
//                     frame LEFT TOP RIGHT BOTTOM         outer rectangle, screen pixels
//                     client LEFT TOP WIDTH HEIGHT        client area, its origin on the screen
//                     scrollbars HORIZONTAL VERTICAL      1 where the window shows one
//                     active ACTIVE FOREGROUND            its thread's active window is it; the
//                                                         system's foreground window is it
//                     child ID CLASS ENABLED VISIBLE FOCUSED LEFT TOP RIGHT BOTTOM TEXT
//                                                         rectangle in the form's client pixels
//                   then "end"
//   close           posts WM_CLOSE, as a program asking another to close does
//   syscommand      posts WM_SYSCOMMAND SC_CLOSE, as the system menu's Close does
//   resize W H      gives the window this outer size, as dragging its frame does
//
// A line that names no window, or a window that has gone, is answered "none".
#include "win32_text.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

// A text of the window's in UTF-8 on one line: a line break in a text must not end the answer.
std::string OneLine(const std::wstring& text)
{
    std::string bytes = Utf8(text);
    for (char& c : bytes)
        if (c == '\n' || c == '\r')
            c = ' ';
    return bytes;
}

// WM_GETTEXT, which the system carries across processes for every class; a hung window gives
// an empty text rather than a hung probe.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::vector<wchar_t> text(length + 1);
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return text.data();
}

struct Reading {
    HWND Form;
    HWND Focus;
};

BOOL CALLBACK PrintChild(HWND child, LPARAM readingAddress)
{
    const Reading& reading = *reinterpret_cast<const Reading*>(readingAddress);
    // Only the form's own controls: an edit box's or a combo box's inner windows are not.
    if (GetParent(child) != reading.Form)
        return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    RECT box;
    GetWindowRect(child, &box);
    MapWindowPoints(HWND_DESKTOP, reading.Form, reinterpret_cast<POINT*>(&box), 2);
    std::printf("child %d %s %d %d %d %ld %ld %ld %ld %s\n", GetDlgCtrlID(child),
                OneLine(className).c_str(), IsWindowEnabled(child) ? 1 : 0,
                IsWindowVisible(child) ? 1 : 0, child == reading.Focus ? 1 : 0, box.left, box.top,
                box.right, box.bottom, OneLine(TextOf(child)).c_str());
    return TRUE;
}

void Read(HWND form)
{
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    RECT frame, client;
    GetWindowRect(form, &frame);
    GetClientRect(form, &client);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    std::printf("caption %s\n", OneLine(TextOf(form)).c_str());
    std::printf("frame %ld %ld %ld %ld\n", frame.left, frame.top, frame.right, frame.bottom);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::printf("scrollbars %d %d\n", style & WS_HSCROLL ? 1 : 0, style & WS_VSCROLL ? 1 : 0);
    std::printf("active %d %d\n", thread.hwndActive == form ? 1 : 0,
                GetForegroundWindow() == form ? 1 : 0);
    Reading reading{form, thread.hwndFocus};
    EnumChildWindows(form, PrintChild, reinterpret_cast<LPARAM>(&reading));
    std::printf("end\n");
}

void Resize(HWND form, const std::string& size)
{
    int width = 0, height = 0;
    std::sscanf(size.c_str(), "%d %d", &width, &height);
    SetWindowPos(form, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::printf("ok\n");
}

} // namespace

int main()
{
    // The answers go to a Linux program: UTF-8 with plain line feeds.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    HWND form = nullptr;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (command == "find") {
            form = FindWindowW(nullptr, Wide(argument).c_str());
            std::printf(form ? "found\n" : "none\n");
        } else if (!form || !IsWindow(form)) {
            std::printf("none\n");
        } else if (command == "read") {
            Read(form);
        } else if (command == "close") {
            PostMessageW(form, WM_CLOSE, 0, 0);
            std::printf("ok\n");
        } else if (command == "syscommand") {
            PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
            std::printf("ok\n");
        } else if (command == "resize") {
            Resize(form, argument);
        } else {
            std::printf("unknown %s\n", command.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
