// SPDX-License-Identifier: GPL-3.0-or-later
#include "annotations.h"

#include <initguid.h>
#include <oleacc.h>

#include <map>

namespace {

// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}: UI Automation's live setting.
const GUID liveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// Keyed by window handle. An entry appears with the first annotation tried on a window and goes
// when its annotations are cleared. A missing entry and an empty one read the same to callers.
std::map<HWND, Annotations> recorded;

bool OfTheWindowItself(DWORD object, DWORD child)
{
    // OBJID_CLIENT is a negative constant (-4) while the argument is unsigned, so without the cast
    // the comparison would mix signs: the value arrives as 0xFFFFFFFC.
    return object == static_cast<DWORD>(OBJID_CLIENT) && child == CHILDID_SELF;
}

// Class factory and service in one object: COM is given the factory side, and asking it for an
// instance hands back the service side of the same object.
class Recorder final : public IAccPropServices, public IClassFactory {
public:
    // One object for the life of the program; COM's counts are not needed.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        // Both bases derive from IUnknown, so a request for it has to settle on one of them, and
        // the same one each time, since COM compares IUnknown pointers to tell objects apart. The
        // casts also move the pointer to the right base.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServices))
            *object = static_cast<IAccPropServices*>(this);
        else if (IsEqualIID(id, IID_IClassFactory))
            *object = static_cast<IClassFactory*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        return S_OK;
    }

    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        // Nothing is created: the caller gets another interface of this object, and an unknown id
        // fails in QueryInterface.
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(id, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override
    {
        if (!OfTheWindowItself(object, child))
            return E_INVALIDARG;
        Annotations& annotations = recorded[window];
        // The text is copied into a wstring, so the caller's buffer need not outlive the call. It
        // must be a terminated string, not null.
        if (IsEqualGUID(property, PROPID_ACC_NAME))
            annotations.Name = text;
        else if (IsEqualGUID(property, PROPID_ACC_DESCRIPTION))
            annotations.Description = text;
        else if (IsEqualGUID(property, PROPID_ACC_VALUE))
            annotations.Value = text;
        else
            return E_INVALIDARG;
        return S_OK;
    }
    HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override
    {
        // Only VT_I4 is accepted because lVal, read below, is the member of the union that this
        // type fills.
        if (!OfTheWindowItself(object, child) || value.vt != VT_I4)
            return E_INVALIDARG;
        Annotations& annotations = recorded[window];
        if (IsEqualGUID(property, PROPID_ACC_ROLE))
            annotations.Role = value.lVal;
        else if (IsEqualGUID(property, liveSetting))
            annotations.LiveSetting = value.lVal;
        else
            return E_INVALIDARG;
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child, const MSAAPROPID*,
                                  int) override
    {
        if (!OfTheWindowItself(object, child))
            return E_INVALIDARG;
        // The list of properties is not looked at: clearing drops the window's whole entry,
        // strings and numbers alike.
        recorded.erase(window);
        return S_OK;
    }

    // The rest of the service, which the program does not use.
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override
    {
        return E_NOTIMPL;
    }
};

} // namespace

void RecordAnnotations()
{
    // Static, because COM keeps the pointer after this function returns.
    static Recorder recorder;
    static DWORD registration = 0;
    // COM's cookie for the registration doubles as the mark that it is done, so later calls change
    // nothing.
    if (registration)
        return;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Needs the apartment entered just above. With the class registered in-process, creating
    // CLSID_AccPropServices here reaches this factory, and REGCLS_MULTIPLEUSE lets one
    // registration serve repeated requests.
    CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&recorder),
                          CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration);
}

Annotations AnnotationsOf(HWND window)
{
    // SendMessageW returns only after the window has handled the message, so whatever it annotates
    // while answering is already recorded when the map is read.
    SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    return AnnotationsGiven(window);
}

Annotations AnnotationsGiven(HWND window)
{
    const auto found = recorded.find(window);
    // Looked up with find, so that asking adds no entry. The result is a copy, which later
    // annotations leave unchanged.
    return found == recorded.end() ? Annotations{} : found->second;
}

std::optional<long> NotificationLiveSetting()
{
    const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
    // Both functions must be there: a library with only UiaHostProviderFromHwnd still gives 1. The
    // null check comes first because GetProcAddress with a null module would search the program
    // itself.
    const bool notifications = automation &&
                               GetProcAddress(automation, "UiaRaiseNotificationEvent") &&
                               GetProcAddress(automation, "UiaHostProviderFromHwnd");
    return notifications ? std::nullopt : std::optional<long>(1);
}
