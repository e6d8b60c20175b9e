// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a program's window from another process as a screen reader does: each control's
// accessible object through MSAA (AccessibleObjectFromWindow: name, role, state, value), its
// UI Automation element where the system has a UI Automation client (name, control type), the
// window's objects in the order MSAA lists them, and the events the system and the program raise
// of them, followed out of context as readers follow them. It runs for as long as its standard
// input stays open and answers one command a line, in UTF-8, each answer ending with "end":
//
//   find CAPTION    the top-level window with exactly this caption, followed from now on:
//                     found | none
//   abilities       what this system lets a client read:
//                     annotations 0|1       annotations a program makes reach a client
//                     uia 0|1               UI Automation elements of windows, with names
//                     children 0|1          MSAA lists a window's objects
//   read            the window's child windows in their Z order, then its objects as MSAA lists
//                   them, fields apart by tabs:
//                     control ID ROLE STATE NAME VALUE UIA-NAME UIA-TYPE
//                                           role and state as MSAA's numbers, state in hex;
//                                           "-" for what the system does not give
//                     children ID...        the window's objects' windows, by id
//   events          the events since the last "events", as they arrived:
//                     event NUMBER EVENT ID     EVENT in hex, ID the window's id, 0 the form's
//
// Controls are named by their windows' ids, never by their names.
#include "win32_text.h"

#include <windows.h>

#include <initguid.h>
#include <oleacc.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT commandArrived = WM_APP;

// A text the system gave in UTF-8, as one field of one answer: no line break, no tab.
std::string Field(BSTR text)
{
    std::string bytes = text ? Utf8(std::wstring_view(text, SysStringLen(text))) : std::string();
    for (char& c : bytes)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return bytes;
}

// A text the system gave, or "-" where it gave none.
std::string Given(HRESULT result, BSTR text)
{
    std::string given = SUCCEEDED(result) && result != S_FALSE ? Field(text) : "-";
    SysFreeString(text);
    return given;
}

HWND form = nullptr;

struct Event {
    DWORD Kind;
    HWND Window;
};
std::vector<Event> events;
int eventCount = 0;

// Events are only noted here: reading an object sends messages, which would let other events in
// before this one is done.
void CALLBACK Noted(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!form || object != OBJID_CLIENT || child != CHILDID_SELF)
        return;
    if (window == form || GetParent(window) == form)
        events.push_back({kind, window});
}

int IdOf(HWND window)
{
    return window == form ? 0 : GetDlgCtrlID(window);
}

// UI Automation's own functions, which a client has where the system has UI Automation.
struct Automation {
    using NodeFromHandle = HRESULT(WINAPI*)(HWND, HANDLE*);
    using GetPropertyValue = HRESULT(WINAPI*)(HANDLE, int, VARIANT*);
    using NodeRelease = BOOL(WINAPI*)(HANDLE);
    NodeFromHandle Node = nullptr;
    GetPropertyValue Property = nullptr;
    NodeRelease Release = nullptr;
};

const Automation& UiAutomation()
{
    static const Automation automation = [] {
        Automation found;
        if (const HMODULE core = LoadLibraryW(L"uiautomationcore.dll")) {
            found.Node = reinterpret_cast<Automation::NodeFromHandle>(
                reinterpret_cast<void*>(GetProcAddress(core, "UiaNodeFromHandle")));
            found.Property = reinterpret_cast<Automation::GetPropertyValue>(
                reinterpret_cast<void*>(GetProcAddress(core, "UiaGetPropertyValue")));
            found.Release = reinterpret_cast<Automation::NodeRelease>(
                reinterpret_cast<void*>(GetProcAddress(core, "UiaNodeRelease")));
        }
        if (!found.Node || !found.Property || !found.Release)
            found = {};
        return found;
    }();
    return automation;
}

constexpr int uiaControlType = 30003, uiaName = 30005;

// The element's name and control type, or "-" for each the system does not give.
std::pair<std::string, std::string> ElementOf(HWND window)
{
    const Automation& uia = UiAutomation();
    HANDLE node = nullptr;
    if (!uia.Node || FAILED(uia.Node(window, &node)) || !node)
        return {"-", "-"};
    std::pair<std::string, std::string> element{"-", "-"};
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(uia.Property(node, uiaName, &value)) && value.vt == VT_BSTR)
        element.first = Field(value.bstrVal);
    VariantClear(&value);
    if (SUCCEEDED(uia.Property(node, uiaControlType, &value)) && value.vt == VT_I4)
        element.second = std::to_string(value.lVal);
    VariantClear(&value);
    uia.Release(node);
    return element;
}

IAccessible* ObjectOf(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

void PrintControl(HWND window)
{
    std::string role = "-", state = "-", name = "-", value = "-";
    if (IAccessible* object = ObjectOf(window)) {
        VARIANT answer;
        VariantInit(&answer);
        if (SUCCEEDED(object->get_accRole(Self(), &answer)) && answer.vt == VT_I4)
            role = std::to_string(answer.lVal);
        VariantClear(&answer);
        if (SUCCEEDED(object->get_accState(Self(), &answer)) && answer.vt == VT_I4) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(answer.lVal));
            state = hex;
        }
        VariantClear(&answer);
        BSTR text = nullptr;
        const HRESULT named = object->get_accName(Self(), &text);
        name = Given(named, text);
        text = nullptr;
        const HRESULT valued = object->get_accValue(Self(), &text);
        value = Given(valued, text);
        object->Release();
    }
    const auto [uiaNameOf, uiaType] = ElementOf(window);
    std::printf("control\t%d\t%s\t%s\t%s\t%s\t%s\t%s\n", IdOf(window), role.c_str(), state.c_str(),
                name.c_str(), value.c_str(), uiaNameOf.c_str(), uiaType.c_str());
}

// The form's objects in the order MSAA lists them, by their windows; nothing where it lists
// none.
std::vector<int> ListedChildren()
{
    std::vector<int> ids;
    IAccessible* object = ObjectOf(form);
    if (!object)
        return ids;
    long count = 0;
    if (SUCCEEDED(object->get_accChildCount(&count)) && count > 0) {
        std::vector<VARIANT> children(static_cast<std::size_t>(count));
        long got = 0;
        if (SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &got)))
            for (long i = 0; i < got; ++i) {
                VARIANT& child = children[static_cast<std::size_t>(i)];
                HWND window = nullptr;
                if (child.vt == VT_DISPATCH && child.pdispVal) {
                    IAccessible* listed = nullptr;
                    if (SUCCEEDED(child.pdispVal->QueryInterface(
                            IID_IAccessible, reinterpret_cast<void**>(&listed)))) {
                        WindowFromAccessibleObject(listed, &window);
                        listed->Release();
                    }
                }
                // Objects of no window of the form's own (its scroll bars, its title bar) are
                // not the program's.
                if (window && GetParent(window) == form)
                    ids.push_back(GetDlgCtrlID(window));
                VariantClear(&child);
            }
    }
    object->Release();
    return ids;
}

void Read()
{
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        PrintControl(child);
    std::printf("children");
    for (int id : ListedChildren())
        std::printf("\t%d", id);
    std::printf("\n");
}

// Whether an annotation made in this process reaches a client: on a window of the client's own,
// its name annotated and read back.
bool AnnotationsReachClients()
{
    const HWND window = CreateWindowExW(0, L"STATIC", L"unannotated", WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    IAccPropServices* services = nullptr;
    bool reached = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        if (SUCCEEDED(services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT),
                                               CHILDID_SELF, PROPID_ACC_NAME, L"annotated")))
            if (IAccessible* object = ObjectOf(window)) {
                BSTR name = nullptr;
                const HRESULT named = object->get_accName(Self(), &name);
                reached = Given(named, name) == "annotated";
                object->Release();
            }
        services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 &PROPID_ACC_NAME, 1);
        services->Release();
    }
    DestroyWindow(window);
    return reached;
}

void Abilities()
{
    std::printf("annotations %d\n", AnnotationsReachClients() ? 1 : 0);
    std::printf("uia %d\n", ElementOf(form).first != "-" ? 1 : 0);
    std::printf("children %d\n", ListedChildren().empty() ? 0 : 1);
}

void Events()
{
    for (const Event& event : events)
        std::printf("event\t%d\t%lx\t%d\n", ++eventCount, static_cast<unsigned long>(event.Kind),
                    IdOf(event.Window));
    events.clear();
}

void Run(const std::string& line)
{
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    if (command == "find") {
        form = FindWindowW(nullptr, Wide(argument).c_str());
        events.clear();
        std::printf(form ? "found\n" : "none\n");
    } else if (!form || !IsWindow(form)) {
        std::printf("none\n");
    } else if (command == "abilities") {
        Abilities();
    } else if (command == "read") {
        Read();
    } else if (command == "events") {
        Events();
    } else {
        std::printf("unknown %s\n", command.c_str());
    }
    std::printf("end\n");
    std::fflush(stdout);
}

} // namespace

int main()
{
    // The answers go to a Linux program: UTF-8 with plain line feeds.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The thread's message queue, for the commands and the events to arrive in.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_END, nullptr,
                                               Noted, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "reader_client: no events can be followed\n");
        return 1;
    }
    const DWORD self = GetCurrentThreadId();
    // Standard input is read beside the message loop, which the events need; a line at a time,
    // handed to the loop, and the loop ended at the input's end.
    std::thread reader([self] {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
            auto* line = new std::string(buffer);
            while (!line->empty() && (line->back() == '\n' || line->back() == '\r'))
                line->pop_back();
            PostThreadMessageW(self, commandArrived, 0, reinterpret_cast<LPARAM>(line));
        }
        PostThreadMessageW(self, WM_QUIT, 0, 0);
    });
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == commandArrived) {
            const std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(message.lParam));
            Run(*line);
            continue;
        }
        DispatchMessageW(&message);
    }
    reader.join();
    UnhookWinEvent(hook);
    CoUninitialize();
    return 0;
}
