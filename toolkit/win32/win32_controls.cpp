// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_controls.h"

#include "accessibility.h"
#include "control_rules.h"
#include "win32_fonts.h"
#include "win32_form.h"
#include "win32_text.h"
#include "window_failure.h"

#include <oleacc.h>

namespace {

// A notification label's caption to be announced, posted to the label: handled once the
// message that set it has been, by the event loop.
constexpr UINT announceCaption = WM_APP;

constexpr Color black{0, 0, 0};
constexpr Color white{255, 255, 255};

// Right and bottom lie just past the box, as GDI expects: 10 by 5 at 2, 3 becomes {2, 3, 12, 8}.
RECT ToRect(const Rect& box)
{
    return {box.Left, box.Top, box.Left + box.Width, box.Top + box.Height};
}

// A window class of the program's own, whose windows the controls' subclass procedures handle.
const wchar_t* OwnClass(const wchar_t* name)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassOrEnd(windowClass);
    return name;
}

const wchar_t* PictureClass()
{
    // The static registers the class once, when the first picture is made, and later pictures
    // reuse the name.
    static const wchar_t* const name = OwnClass(L"GatedrillPicture");
    return name;
}

const wchar_t* GaugeClass()
{
    static const wchar_t* const name = OwnClass(L"GatedrillGauge");
    return name;
}

bool Held(int key)
{
    // The high bit of the key's state, and so the sign, is set while the key is down. The state is
    // that of the message being handled, not of the keyboard at this instant.
    return GetKeyState(key) < 0;
}

bool IsArrow(WPARAM key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Drawn off the screen and copied in one step, so that it never shows half drawn.
template <class Control> void PaintOffScreen(HWND window, const Control& control)
{
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted, so it runs, with its EndPaint, even when there
    // is nothing to draw; otherwise WM_PAINT would keep coming.
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // A control is created with no size at all, and a bitmap of zero width or height cannot be
    // made.
    if (client.right > 0 && client.bottom > 0) {
        Bitmap frame(client.right, client.bottom);
        control.Render(frame);
        BitBlt(dc, 0, 0, client.right, client.bottom, frame.Dc(), 0, 0, SRCCOPY);
    }
    EndPaint(window, &paint);
}

} // namespace

NativeControl::NativeControl(NativeForm& form, const wchar_t* windowClass, DWORD style,
                             DWORD extendedStyle)
    : form_(form),
      framed_((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL)) ||
              (extendedStyle &
               (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)))
{
    window_ = CreateWindowOrEnd(
        extendedStyle, windowClass, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form.Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(form.NextControlId())), nullptr);
    // Subclassed through its window procedure and user-data slot, not the common controls'
    // SetWindowSubclass, which looks a window property up three times for every message.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    classProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
    form.Adopt(this);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(form.Font(), Dpi())), FALSE);
}

// DestroyWindow brings WM_NCDESTROY, in which Subclass clears window_. Where the form's window has
// already taken this one with it, window_ is null and nothing is destroyed twice. The derived part
// is gone by now, so the last messages get the base handling only.
NativeControl::~NativeControl()
{
    if (window_)
        DestroyWindow(window_);
}

// Only a window whose procedure is the controls' has a control in its user-data slot.
NativeControl* NativeControl::Of(HWND window)
{
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(Procedure))
        return nullptr;
    return reinterpret_cast<NativeControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK NativeControl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<NativeControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT)
        self->form_.Annotate();
    if (message != WM_NCDESTROY)
        return self->Message(message, wParam, lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (self->form_.Annotated())
        ClearAnnotations(window);
    self->window_ = nullptr;
    return CallWindowProcW(self->classProcedure_, window, message, wParam, lParam);
}

// A window without a frame or scroll bars has no non-client area to paint.
LRESULT NativeControl::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT && !framed_)
        return 0;
    return CallWindowProcW(classProcedure_, window_, message, wParam, lParam);
}

void NativeControl::SetEnabled(bool enabled)
{
    // Windows leaves the focus on a window that is disabled while it has it, and keys would then
    // go nowhere, so the form is told first.
    if (!enabled)
        form_.Unfocus(window_);
    EnableWindow(window_, enabled);
}

int NativeControl::Dpi() const
{
    return form_.Dpi();
}

void NativeControl::SetPlace(Point place)
{
    place_ = place;
    if (IsWindowVisible(form_.Handle())) {
        Arrange();
        form_.ControlMoved();
    }
}

// Each edge where its own place scales to, so that boxes that meet at 96 dpi meet at any.
void NativeControl::SetBounds(const Rect& bounds)
{
    SetPlace({bounds.Left, bounds.Top});
    Resize(ToDevice(bounds.Left + bounds.Width, Dpi()) - ToDevice(bounds.Left, Dpi()),
           ToDevice(bounds.Top + bounds.Height, Dpi()) - ToDevice(bounds.Top, Dpi()));
}

Size NativeControl::Extent() const
{
    return {FromDevice(size_.cx, Dpi()), FromDevice(size_.cy, Dpi())};
}

void NativeControl::Resize(int width, int height)
{
    size_ = {width, height};
    if (IsWindowVisible(form_.Handle())) {
        Arrange();
        form_.ControlMoved();
    }
}

void NativeControl::Arrange()
{
    const POINT scroll = form_.ScrollPosition();
    SetWindowPos(window_, nullptr, ToDevice(place_.X, Dpi()) - scroll.x,
                 ToDevice(place_.Y, Dpi()) - scroll.y, size_.cx, size_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeControl::SetAccessibleName(const std::string& name)
{
    accessibleName_ = name;
    if (form_.Annotated())
        AnnotateName(window_, Wide(name));
}

void NativeControl::SetAccessibleDescription(const std::string& description)
{
    accessibleDescription_ = description;
    if (form_.Annotated())
        AnnotateDescription(window_, Wide(description));
}

void NativeControl::Annotate()
{
    if (accessibleName_)
        AnnotateName(window_, Wide(*accessibleName_));
    if (accessibleDescription_)
        AnnotateDescription(window_, Wide(*accessibleDescription_));
}

void NativeControl::FontChanged()
{
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(form_.Font(), Dpi())),
                 IsWindowVisible(window_));
}

// A window that does not show is drawn whole as it is shown: until then, nothing to redraw.
void NativeControl::Redraw(bool erase) const
{
    if (IsWindowVisible(window_))
        InvalidateRect(window_, nullptr, erase);
}

Win32Label::Win32Label(NativeForm& form)
    : NativeControl(form, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX)
{
    FitToText();
}

void Win32Label::SetCaption(const std::wstring& caption)
{
    SetWindowTextW(Handle(), caption.c_str());
    FitToText();
    if (notification_ && !caption.empty())
        PostMessageW(Handle(), announceCaption, 0, 0);
}

// The caption as it stands when the news is spoken; an empty one is no news.
LRESULT Win32Label::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != announceCaption)
        return NativeControl::Message(message, wParam, lParam);
    if (const std::wstring caption = WindowText(Handle()); notification_ && !caption.empty())
        Announce(Handle(), caption);
    return 0;
}

HFONT Win32Label::Font() const
{
    return FontFor(font_.value_or(Form().Font()), Dpi());
}

void Win32Label::SetFont(const FontSpec& font)
{
    font_ = font;
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), IsWindowVisible(Handle()));
    FitToText();
}

void Win32Label::FontChanged()
{
    // A font of the label's own outranks the form's, so a change of the form's font leaves the
    // label alone.
    if (font_)
        return;
    NativeControl::FontChanged();
    FitToText();
}

void Win32Label::FitToText()
{
    const SIZE extent = TextExtent(Font(), Wide(MeasuredCaption(Utf8(WindowText(Handle())))));
    Resize(extent.cx, extent.cy);
    Redraw(true);
}

void Win32Label::SetTextColor(Color color)
{
    ink_ = color;
    Redraw(true);
}

void Win32Label::SetBackground(Color color)
{
    background_ = color;
    Redraw(true);
}

void Win32Label::PresentAsNotification()
{
    notification_ = true;
    if (Form().Annotated())
        AnnotateAsLiveRegion(Handle());
}

void Win32Label::Annotate()
{
    NativeControl::Annotate();
    if (notification_)
        AnnotateAsLiveRegion(Handle());
}

// The Static window fills itself with the brush and writes its text on the background colour.
HBRUSH Win32Label::StaticColours(HDC dc)
{
    ::SetTextColor(dc,
                   ink_ ? RGB(ink_->Red, ink_->Green, ink_->Blue) : GetSysColor(COLOR_WINDOWTEXT));
    const Color back = background_.value_or(Form().BackColor());
    SetBkColor(dc, RGB(back.Red, back.Green, back.Blue));
    SetDCBrushColor(dc, RGB(back.Red, back.Green, back.Blue));
    // The stock brush paints in the colour just set on this context, so there is no brush to keep
    // or delete.
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

Win32Edit::Win32Edit(NativeForm& form)
    : NativeControl(form, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE)
{
    SendMessageW(Handle(), EM_SETLIMITTEXT, EditCapacity, 0);
    FitHeight();
}

void Win32Edit::SetWidth(int width)
{
    // The width comes in at 96 dpi and is scaled, while the height is already in device pixels and
    // is passed back unchanged.
    Resize(ToDevice(width, Dpi()), DeviceSize().cy);
}

void Win32Edit::FitHeight()
{
    // EditHeight works at 96 dpi, so the font's height is converted down for it and the answer
    // scaled up again. The width stays as it was.
    const int textHeight = FromDevice(TextHeight(FontFor(Form().Font(), Dpi())), Dpi());
    Resize(DeviceSize().cx, ToDevice(EditHeight(textHeight), Dpi()));
}

void Win32Edit::FontChanged()
{
    NativeControl::FontChanged();
    FitHeight();
}

void Win32Edit::SetFocus()
{
    // 0 to -1 selects the whole text, so that typing replaces it.
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
    Form().GiveFocus(Handle());
}

// Alt chords come as system keys, which type nothing; the Windows key's chords that the shell
// leaves to the program come as plain characters, and type nothing here either. The context menu
// runs a loop of the system's own.
LRESULT Win32Edit::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFOCUS)
        Form().ScrollIntoView(Handle());
    if (message == WM_CHAR && (Held(VK_LWIN) || Held(VK_RWIN)))
        return 0;
    if (message == WM_CONTEXTMENU) {
        const SystemLoop menu;
        return NativeControl::Message(message, wParam, lParam);
    }
    return NativeControl::Message(message, wParam, lParam);
}

Win32Button::Win32Button(NativeForm& form)
    : NativeControl(form, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON)
{
    // 75 by 25 at 96 dpi, so 150 by 50 at 192.
    Resize(ToDevice(75, Dpi()), ToDevice(25, Dpi()));
}

// However the click arrives: another program can post the notification, or the button's click
// message, to a button the student cannot press.
void Win32Button::Notified(WORD code)
{
    if (code == BN_CLICKED && handler_ && IsWindowVisible(Handle()) && IsWindowEnabled(Handle()))
        handler_();
}

// The dialog manager (IsDialogMessage) would take Enter for the default button, of which there is
// none, and the arrows for the focus's group, which a window that is not a dialog does not move;
// the button takes them itself.
LRESULT Win32Button::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = NativeControl::Message(message, wParam, lParam);
        // lParam is null when the question is about the control in general, and points to the
        // message when it is about one key. The flag is added to the button's own answer, and keys
        // such as Tab stay with the dialog manager.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || IsArrow(key->wParam)))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    // Alt chords enter at WM_SYSKEYDOWN below, so Alt with an arrow does not move the focus.
    case WM_KEYDOWN:
        if (IsArrow(wParam)) {
            Form().MoveFocusAlong(Handle(), wParam == VK_LEFT || wParam == VK_UP);
            return 0;
        }
        [[fallthrough]];
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            // Bit 30 says the key was already down before this message, which also catches a key
            // held since before the button got the focus. downKey_ catches a second press that
            // arrives without the bit and with no release between. A first press has the bit clear
            // and downKey_ at 0 or another key, and counts as new.
            const bool repeated = (lParam & (1 << 30)) != 0 || downKey_ == wParam;
            downKey_ = wParam;
            const ButtonKey key{
                .Key = wParam == VK_RETURN ? ButtonKey::Enter : ButtonKey::Space,
                .Shift = Held(VK_SHIFT),
                .Control = Held(VK_CONTROL),
                .Alt = Held(VK_MENU),
                .Super = Held(VK_LWIN) || Held(VK_RWIN),
                .AutoRepeat = repeated,
            };
            switch (RespondToKey(key)) {
            // Returning 0 keeps the key from the button's own procedure, which would otherwise act
            // on it too.
            case ButtonResponse::Press: Notified(BN_CLICKED); return 0;
            case ButtonResponse::Nothing: return 0;
            // Space is the button's own, pressed as it goes up; Alt+Space opens the system menu
            // through the window's default handling of system keys.
            case ButtonResponse::Window:
            // Leaves the inner switch only; the key then reaches the usual handling at the end of
            // the method.
            case ButtonResponse::AsUsual: break;
            }
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Only the remembered key's release clears it: letting go of Shift while Enter is held
        // leaves Enter marked as down.
        if (wParam == downKey_)
            downKey_ = 0;
        break;
    // The release goes to whichever window has the focus by then, so without this the next press
    // here would pass for a repeat.
    case WM_KILLFOCUS: downKey_ = 0; break;
    case WM_SETFOCUS: Form().ScrollIntoView(Handle()); break;
    }
    return NativeControl::Message(message, wParam, lParam);
}

// A control made on a form already annotated is annotated as it is made.
Win32Image::Win32Image(NativeForm& form) : NativeControl(form, PictureClass(), 0)
{
    if (form.Annotated())
        Annotate();
}

void Win32Image::Annotate()
{
    NativeControl::Annotate();
    AnnotateRole(Handle(), ROLE_SYSTEM_GRAPHIC);
}

void Win32Image::SetPicture(Size size, TImage::DrawProcedure draw)
{
    pictureSize_ = size;
    draw_ = std::move(draw);
    Redraw(false);
}

void Win32Image::Render(Bitmap& into) const
{
    // The bitmap is filled whole, since nothing was erased beforehand; without a picture the
    // control shows just the form's colour.
    into.Fill({0, 0, into.Width(), into.Height()}, Form().BackColor());
    if (!draw_)
        return;
    // Whatever the procedure draws beyond the picture's stated size is cut off. The clip is lifted
    // afterwards, so the caller gets the bitmap unrestricted.
    IntersectClipRect(into.Dc(), 0, 0, ToDevice(pictureSize_.Width, Dpi()),
                      ToDevice(pictureSize_.Height, Dpi()));
    GdiCanvas canvas(into.Dc(), Dpi());
    draw_(canvas);
    SelectClipRgn(into.Dc(), nullptr);
}

LRESULT Win32Image::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Answering 1 claims the background as erased, so no blank flashes up before the finished
    // frame is copied.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintOffScreen(Handle(), *this); return 0;
    }
    return NativeControl::Message(message, wParam, lParam);
}

Win32Gauge::Win32Gauge(NativeForm& form) : NativeControl(form, GaugeClass(), 0)
{
    ShowProgress();
    if (form.Annotated())
        Annotate();
}

void Win32Gauge::Annotate()
{
    NativeControl::Annotate();
    AnnotateRole(Handle(), ROLE_SYSTEM_PROGRESSBAR);
    AnnotateValue(Handle(), WindowText(Handle()));
}

int Win32Gauge::PercentDone() const
{
    return ::PercentDone(progress_, TGauge::MinValue, TGauge::MaxValue);
}

void Win32Gauge::AddProgress(int points)
{
    const int before = progress_;
    progress_ = HeldProgress(progress_ + points, TGauge::MinValue, TGauge::MaxValue);
    ShowProgress();
    if (progress_ != before)
        AnnounceValueChange(Handle());
}

// The percentage in the window's text and the accessible value, for screen readers and other
// programs, and on the screen at once.
void Win32Gauge::ShowProgress()
{
    const std::wstring text = Wide(GaugeText(PercentDone()));
    SetWindowTextW(Handle(), text.c_str());
    if (Form().Annotated())
        AnnotateValue(Handle(), text);
    Redraw(false);
    if (IsWindowVisible(Handle()))
        UpdateWindow(Handle());
}

void Win32Gauge::SetForeColor(Color color)
{
    foreColor_ = color;
    Redraw(false);
}

// The letters are drawn white on black in a bitmap of their own and combined by XOR: white
// inverts what lies beneath, black leaves it. Unsmoothed, every letter's pixel is white.
void Win32Gauge::Render(Bitmap& into) const
{
    const int width = into.Width();
    const int height = into.Height();
    const HFONT font = FontFor(Form().Font(), Dpi(), Smoothing::Never);
    const std::wstring text = Wide(GaugeText(PercentDone()));
    const SIZE extent = TextExtent(font, text);
    const GaugeDrawing drawing = DrawGauge({width, height}, PercentDone(), {extent.cx, extent.cy});
    // Black goes down first, and whatever the inner box does not cover stays black.
    into.Fill({0, 0, width, height}, black);
    into.Fill(ToRect(drawing.Inner), backColor_);
    if (drawing.Bar.Width > 0)
        into.Fill(ToRect(drawing.Bar), foreColor_);

    Bitmap letters(width, height);
    letters.Fill({0, 0, width, height}, black);
    const HGDIOBJ old = SelectObject(letters.Dc(), font);
    ::SetTextColor(letters.Dc(), RGB(white.Red, white.Green, white.Blue));
    SetBkMode(letters.Dc(), TRANSPARENT);
    TextOutW(letters.Dc(), drawing.TextTopLeft.X, drawing.TextTopLeft.Y, text.data(),
             static_cast<int>(text.size()));
    // The font is taken out before the bitmap's context is deleted at the end of the method.
    SelectObject(letters.Dc(), old);
    const Rect& inner = drawing.Inner;
    // Over a bar of 0x0000FF a white letter gives 0xFFFF00, and over white it gives black, so a
    // letter that straddles the bar's end changes colour there. Only the inner box is combined,
    // which keeps the letters off the black around it.
    BitBlt(into.Dc(), inner.Left, inner.Top, inner.Width, inner.Height, letters.Dc(), inner.Left,
           inner.Top, SRCINVERT);
}

LRESULT Win32Gauge::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintOffScreen(Handle(), *this); return 0;
    }
    return NativeControl::Message(message, wParam, lParam);
}
