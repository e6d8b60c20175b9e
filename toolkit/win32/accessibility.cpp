// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <initguid.h>
#include <oleacc.h>

namespace {

// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}: UI Automation's live setting, as an annotation
// (Windows 8 on), and its "polite" value.
const GUID liveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long politeLiveSetting = 1;

// ClearAnnotations removes just the properties listed here, so one that is newly annotated has to
// be added to this list as well, or it outlives the clearing.
const MSAAPROPID annotated[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE,
                                PROPID_ACC_VALUE, liveSetting};

// A function of a system library loaded by its name: COM's, which a program that no screen
// reader asks of never loads, and which are then not among the exe's imports.
template <class Function> Function* Loaded(const wchar_t* library, const char* name)
{
    const HMODULE module = LoadLibraryW(library);
    return module
               ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

// Made once, on the first annotation, in the thread's apartment, which lasts as long as the
// program; none where COM has none.
IAccPropServices* Services()
{
    static IAccPropServices* const services = []() -> IAccPropServices* {
        const auto initialize = Loaded<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        const auto create = Loaded<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
        IAccPropServices* made = nullptr;
        if (!initialize || !create)
            return nullptr;
        // Already initialised (S_FALSE) or in another apartment, the service is made all the same.
        initialize(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                          IID_IAccPropServices, reinterpret_cast<void**>(&made))))
            return nullptr;
        return made;
    }();
    return services;
}

// OBJID_CLIENT with CHILDID_SELF means the control's own client object, not a part of it.
// ClearAnnotations has to pass the same pair to find what was set here.
void AnnotateText(HWND control, const MSAAPROPID& property, const std::wstring& text)
{
    if (IAccPropServices* services = Services())
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                 text.c_str());
}

void AnnotateNumber(HWND control, const MSAAPROPID& property, long number)
{
    VARIANT value{};
    // The type tag says which member of the union is read: VT_I4 goes with lVal.
    value.vt = VT_I4;
    value.lVal = number;
    if (IAccPropServices* services = Services())
        services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                              value);
}

// UI Automation's notification, looked up where it is: Windows 7 to 10 1703 lack it. The
// window's element provider (an IRawElementProviderSimple) is passed on as it comes.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int otherNotification = 4;   // NotificationKind_Other
constexpr int importantMostRecent = 1; // NotificationProcessing_ImportantMostRecent

struct Notifications {
    HostProviderFromHwnd HostProvider = nullptr;
    RaiseNotificationEvent Raise = nullptr;
};

const Notifications& SystemNotifications()
{
    static const Notifications found = [] {
        Notifications functions;
        if (const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll")) {
            functions.HostProvider = reinterpret_cast<HostProviderFromHwnd>(
                reinterpret_cast<void*>(GetProcAddress(automation, "UiaHostProviderFromHwnd")));
            functions.Raise = reinterpret_cast<RaiseNotificationEvent>(
                reinterpret_cast<void*>(GetProcAddress(automation, "UiaRaiseNotificationEvent")));
        }
        if (!functions.HostProvider || !functions.Raise)
            functions = {};
        return functions;
    }();
    return found;
}

void RaiseNotification(HWND control, const std::wstring& text)
{
    const Notifications& system = SystemNotifications();
    static const auto allocate =
        Loaded<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    static const auto release = Loaded<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
    IUnknown* provider = nullptr;
    if (!system.Raise || !allocate || !release || FAILED(system.HostProvider(control, &provider)))
        return;
    const BSTR shown = allocate(text.c_str());
    const BSTR activity = allocate(L"gatedrill.news");
    system.Raise(provider, otherNotification, importantMostRecent, shown, activity);
    release(activity);
    release(shown);
    provider->Release();
}

} // namespace

void AnnotateName(HWND control, const std::wstring& name)
{
    AnnotateText(control, PROPID_ACC_NAME, name);
}

void AnnotateDescription(HWND control, const std::wstring& description)
{
    AnnotateText(control, PROPID_ACC_DESCRIPTION, description);
}

void AnnotateRole(HWND control, long role)
{
    AnnotateNumber(control, PROPID_ACC_ROLE, role);
}

void AnnotateValue(HWND control, const std::wstring& value)
{
    AnnotateText(control, PROPID_ACC_VALUE, value);
}

void AnnotateAsLiveRegion(HWND control)
{
    if (!SystemNotifications().Raise)
        AnnotateNumber(control, liveSetting, politeLiveSetting);
}

void ClearAnnotations(HWND control)
{
    if (IAccPropServices* services = Services())
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, annotated,
                                 static_cast<int>(std::size(annotated)));
}

// The live region's change whatever the notification did: a system may have the notification's
// function and take the news without a word (Wine 10 does).
void Announce(HWND control, const std::wstring& text)
{
    RaiseNotification(control, text);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

void AnnounceValueChange(HWND control)
{
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}
