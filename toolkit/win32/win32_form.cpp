// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_form.h"

#include "control_rules.h"
#include "win32_controls.h"
#include "win32_fonts.h"
#include "window_failure.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr wchar_t formClass[] = L"GatedrillForm";
// The controls' window ids start here, clear of IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Esc.
constexpr int firstControlId = 100;

Color SystemColor(int element)
{
    const COLORREF colour = GetSysColor(element);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

std::optional<FontSpec>& DefaultFont()
{
    static std::optional<FontSpec> font;
    return font;
}

} // namespace

ATOM NativeForm::FormClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = NativeForm::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = formClass;
        return RegisterClassOrEnd(windowClass);
    }();
    return atom;
}

namespace {

// The picture with straight, not premultiplied, alpha, as icons have it.
HICON MakeIcon(const IconImage& image)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.Size;
    info.bmiHeader.biHeight = -image.Size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < image.Size * image.Size; ++i) {
        const std::uint32_t argb = image.Argb[i];
        const std::uint32_t alpha = argb >> 24;
        auto straight = [alpha](std::uint32_t channel) {
            return alpha == 0 ? 0 : std::min<std::uint32_t>(255, channel * 255 / alpha);
        };
        pixels[i] = alpha << 24 | straight(argb >> 16 & 0xFF) << 16 |
                    straight(argb >> 8 & 0xFF) << 8 | straight(argb & 0xFF);
    }
    const HBITMAP mask = CreateBitmap(image.Size, image.Size, 1, 1, nullptr);
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = mask;
    icon.hbmColor = colour;
    const HICON made = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(colour);
    return made;
}

// The smallest image at least as large as the system's icon of that kind, which the system
// shrinks to it, or else the largest.
const IconImage* IconFor(std::span<const IconImage> images, int size)
{
    auto distance = [size](const IconImage& image) {
        return image.Size >= size ? image.Size - size : 1'000'000 + size - image.Size;
    };
    const auto chosen =
        std::min_element(images.begin(), images.end(), [&](const IconImage& a, const IconImage& b) {
            return distance(a) < distance(b);
        });
    return chosen == images.end() ? nullptr : &*chosen;
}

} // namespace

void UseDefaultFont(const FontSpec& font)
{
    DefaultFont() = font;
}

NativeForm::NativeForm(Size clientExtent)
    : dpi_(ScreenDpi()), extent_{ToDevice(clientExtent.Width, dpi_),
                                 ToDevice(clientExtent.Height, dpi_)},
      reach_(extent_), color_(SystemColor(COLOR_BTNFACE)),
      font_(DefaultFont().value_or(FontSpec{.Face = "MS Shell Dlg 2", .PixelSize = 11}))
{
    RECT outer{0, 0, extent_.cx, extent_.cy};
    AdjustWindowRectEx(&outer, formStyle, FALSE, 0);
    FormClass(); // registered with the first form
    CreateWindowOrEnd(0, formClass, formStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, this);
}

NativeForm::~NativeForm()
{
    controls_.clear();
    if (window_)
        DestroyWindow(window_);
    for (HICON icon : icons_)
        if (icon)
            DestroyIcon(icon);
}

void NativeForm::Annotate()
{
    if (annotated_)
        return;
    annotated_ = true;
    for (const auto& control : controls_)
        control->Annotate();
}

bool NativeForm::IsForm(HWND window)
{
    return GetClassLongPtrW(window, GCW_ATOM) == FormClass();
}

int NativeForm::NextControlId() const
{
    return firstControlId + static_cast<int>(controls_.size());
}

void NativeForm::Adopt(NativeControl* control)
{
    controls_.emplace_back(control);
    // Until the form is given a tab order, Tab visits the controls that take the focus in the
    // order they were made.
    if (GetWindowLongW(control->Handle(), GWL_STYLE) & WS_TABSTOP)
        tabOrder_.push_back(control->Handle());
}

void NativeForm::SetColor(Color color)
{
    color_ = color;
    // Hidden, it is drawn whole as it is shown.
    if (IsWindowVisible(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void NativeForm::SetFont(const FontSpec& font)
{
    font_ = font;
    for (const auto& control : controls_)
        control->FontChanged();
}

void NativeForm::SetIcon(std::span<const IconImage> images)
{
    // By kind: ICON_SMALL is 0, ICON_BIG 1.
    const int sizes[] = {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)};
    for (int kind : {ICON_SMALL, ICON_BIG}) {
        const IconImage* image = IconFor(images, sizes[kind]);
        const HICON icon = image ? MakeIcon(*image) : nullptr;
        SendMessageW(window_, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
        if (icons_[kind])
            DestroyIcon(icons_[kind]);
        icons_[kind] = icon;
    }
}

void NativeForm::SetTabOrder(std::span<HWND const> order)
{
    tabOrder_.assign(order.begin(), order.end());
}

void NativeForm::SetReadingOrder(std::span<HWND const> order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        SetWindowPos(order[i], order[i - 1], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND NativeForm::NextTabStop(HWND from, bool previous) const
{
    const std::size_t count = tabOrder_.size();
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    // From none, as if from the one before the first, or after the last.
    const std::size_t start = found != tabOrder_.end() ? found - tabOrder_.begin()
                              : previous               ? 0
                                                       : count - 1;
    for (std::size_t step = 1; step <= count; ++step) {
        const HWND next = tabOrder_[(previous ? start + count - step : start + step) % count];
        if (IsWindowVisible(next) && IsWindowEnabled(next))
            return next;
    }
    return nullptr;
}

void NativeForm::ScrollIntoView(HWND control)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bounds), 2);
    RECT client;
    GetClientRect(window_, &client);
    ScrollTo(Reveal(scroll_.x, scroll_.x + bounds.left, bounds.right - bounds.left, client.right),
             Reveal(scroll_.y, scroll_.y + bounds.top, bounds.bottom - bounds.top, client.bottom));
}

void NativeForm::GiveFocus(HWND control)
{
    if (active_)
        SetFocus(control);
    else
        focus_ = control;
}

void NativeForm::MoveFocus(HWND control)
{
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void NativeForm::MoveFocusAlong(HWND from, bool previous)
{
    if (const HWND next = NextTabStop(from, previous))
        MoveFocus(next);
}

void NativeForm::Unfocus(HWND control)
{
    if (GetFocus() == control)
        SetFocus(window_);
    if (focus_ == control)
        focus_ = nullptr;
}

// The layout's extent and beyond it every control's far edges: a label grows with its caption,
// and further in a face wider than the one the layout was made for.
SIZE NativeForm::Reach() const
{
    POINT origin{-scroll_.x, -scroll_.y};
    MapWindowPoints(window_, nullptr, &origin, 1);
    SIZE reach = extent_;
    for (const auto& control : controls_) {
        RECT bounds;
        GetWindowRect(control->Handle(), &bounds);
        reach.cx = std::max(reach.cx, bounds.right - origin.x);
        reach.cy = std::max(reach.cy, bounds.bottom - origin.y);
    }
    return reach;
}

void NativeForm::ControlMoved()
{
    const SIZE reach = Reach();
    if (reach.cx == reach_.cx && reach.cy == reach_.cy)
        return;
    reach_ = reach;
    FitScrollBars();
}

// As a dialog keeps it: the focus as the window goes inactive, given back as it comes back, or
// else to the first control in the tab order.
void NativeForm::Activated(bool active, bool minimised)
{
    active_ = active;
    if (!active) {
        const HWND focused = GetFocus();
        focus_ = IsChild(window_, focused) ? focused : nullptr;
        return;
    }
    if (minimised)
        return;
    if (focus_ && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) {
        SetFocus(focus_);
        return;
    }
    if (const HWND first = NextTabStop(nullptr, false))
        MoveFocus(first);
    else
        SetFocus(window_);
}

// Each bar shown only while the client area is smaller than the reach that way; showing one
// narrows the client area the other way, and that comes back here as a change of size. Where the
// whole reach fits in the room the bars would leave, neither stays because of the other.
void NativeForm::FitScrollBars()
{
    RECT client;
    GetClientRect(window_, &client);
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const SIZE bare{client.right + (style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                    client.bottom + (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
    const SIZE shown =
        reach_.cx <= bare.cx && reach_.cy <= bare.cy ? bare : SIZE{client.right, client.bottom};
    for (const auto& [bar, extent, page] :
         {std::tuple(SB_HORZ, reach_.cx, shown.cx), std::tuple(SB_VERT, reach_.cy, shown.cy)}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = extent - 1;
        info.nPage = static_cast<UINT>(page);
        SetScrollInfo(window_, bar, &info, TRUE);
    }
    // A larger client area may show less of the layout scrolled away.
    ScrollTo(scroll_.x, scroll_.y);
}

void NativeForm::ScrollTo(int x, int y)
{
    RECT client;
    GetClientRect(window_, &client);
    x = std::clamp<int>(x, 0, std::max<int>(0, reach_.cx - client.right));
    y = std::clamp<int>(y, 0, std::max<int>(0, reach_.cy - client.bottom));
    if (x == scroll_.x && y == scroll_.y)
        return;
    ScrollWindowEx(window_, scroll_.x - x, scroll_.y - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scroll_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
}

void NativeForm::Scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    const int line = TextHeight(FontFor(font_, dpi_));
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(position, scroll_.y);
    else
        ScrollTo(scroll_.x, position);
}

// The form comes with the window's first message, and goes with its last.
LRESULT CALLBACK NativeForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* made =
            static_cast<NativeForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        made->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    }
    auto* form = reinterpret_cast<NativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->Message(message, wParam, lParam);
}

LRESULT NativeForm::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        // Not the default handling, which would give the window itself the focus. A window
        // that comes back minimised gives the focus back only when it is restored.
        Activated(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam) {
            for (const auto& control : controls_)
                control->Arrange();
            ControlMoved();
        }
        break;
    case WM_GETOBJECT: Annotate(); break;
    case WM_SIZE: FitScrollBars(); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int line = TextHeight(FontFor(font_, dpi_));
        ScrollTo(scroll_.x, scroll_.y - GET_WHEEL_DELTA_WPARAM(wParam) * static_cast<int>(lines) *
                                            line / WHEEL_DELTA);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window_, &client);
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetDCBrushColor(dc, RGB(color_.Red, color_.Green, color_.Blue));
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        if (NativeControl* control = NativeControl::Of(reinterpret_cast<HWND>(lParam)))
            if (const HBRUSH brush = control->StaticColours(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_COMMAND:
        // Enter and Esc come as IDOK and IDCANCEL with no control behind them; they press
        // nothing.
        if (NativeControl* control = NativeControl::Of(reinterpret_cast<HWND>(lParam)))
            control->Notified(HIWORD(wParam));
        return 0;
    case WM_SYSCOMMAND: {
        // The system menu, moving and sizing the window and dragging its scroll bars.
        const SystemLoop loop;
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The keys the form takes before the dialog manager: Ctrl+Tab, which the dialog manager would
// take for Tab, moves nothing; Tab and Shift+Tab move along the form's tab order, where the
// dialog manager would follow the windows' order, and while no control has the focus enter the
// first control of the tab order and the last.
bool NativeForm::TakesKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    if (GetKeyState(VK_CONTROL) >= 0)
        MoveFocusAlong(message.hwnd == window_ ? nullptr : message.hwnd, GetKeyState(VK_SHIFT) < 0);
    return true;
}

namespace {

// A window's end is the system's to tell, by the messages it sends as it destroys the window.
// Posted, they come from another program, and a window that heeded them would forget itself
// while it stays on the screen.
bool PostedDestruction(const MSG& message)
{
    return message.message == WM_DESTROY || message.message == WM_NCDESTROY;
}

// The system's loops pass what they take from the queue here before they handle it: true drops
// it.
LRESULT CALLBACK FilterSystemLoop(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && PostedDestruction(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Only for the loop's time: the dialog manager passes every message of the program's own loop
// through the same filter.
SystemLoop::SystemLoop()
    : hook_(SetWindowsHookExW(WH_MSGFILTER, FilterSystemLoop, nullptr, GetCurrentThreadId()))
{
}

SystemLoop::~SystemLoop()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
}

void HandleMessage(MSG& message)
{
    if (PostedDestruction(message))
        return;
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && NativeForm::IsForm(root)) {
        auto* form = reinterpret_cast<NativeForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
        if ((form && form->TakesKey(message)) || IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
