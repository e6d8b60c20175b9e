// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's face over the windows behind it.
#include "native.h"
#include "win32_text.h"

#include <vector>

void TControl::SetEnabled(bool enabled)
{
    native_->SetEnabled(enabled);
}

bool TControl::Enabled() const
{
    return IsWindowEnabled(native_->Handle());
}

void TControl::SetVisible(bool visible)
{
    ShowWindow(native_->Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

// Shown, and so is the form: as a student sees it.
bool TControl::Visible() const
{
    return IsWindowVisible(native_->Handle());
}

void TControl::SetPlace(Point place)
{
    native_->SetPlace(place);
}

Point TControl::Place() const
{
    return native_->Place();
}

Size TControl::Extent() const
{
    return native_->Extent();
}

bool TControl::HasFocus() const
{
    return GetFocus() == native_->Handle();
}

void TControl::SetName(std::string_view name)
{
    native_->SetName(std::string(name));
}

void TControl::SetAccessibleName(std::string_view name)
{
    native_->SetAccessibleName(std::string(name));
}

std::string TControl::AccessibleName() const
{
    return native_->AccessibleName();
}

void TControl::SetAccessibleDescription(std::string_view description)
{
    native_->SetAccessibleDescription(std::string(description));
}

std::string TControl::AccessibleDescription() const
{
    return native_->AccessibleDescription();
}

TLabel::TLabel(TForm& form) : TControl(*new Win32Label(form.Native())) {}

void TLabel::SetCaption(std::string_view caption)
{
    Window(this)->SetCaption(Wide(caption));
}

std::string TLabel::Caption() const
{
    return Utf8(WindowText(Native().Handle()));
}

void TLabel::SetFont(const FontSpec& font)
{
    Window(this)->SetFont(font);
}

void TLabel::SetTextColor(Color color)
{
    Window(this)->SetTextColor(color);
}

void TLabel::SetBackground(Color color)
{
    Window(this)->SetBackground(color);
}

void TLabel::PresentAsNotification()
{
    Window(this)->PresentAsNotification();
}

TEdit::TEdit(TForm& form) : TControl(*new Win32Edit(form.Native())) {}

std::string TEdit::Text() const
{
    return Utf8(WindowText(Native().Handle()));
}

void TEdit::SetText(std::string_view text)
{
    SetWindowTextW(Native().Handle(), Wide(text).c_str());
}

void TEdit::SetWidth(int width)
{
    Window(this)->SetWidth(width);
}

void TEdit::SetFocus()
{
    Window(this)->SetFocus();
}

// Narrator and NVDA ask for an edit box's description each time it takes the focus and keep no
// copy of it from one focus to the next, so a changed description is heard as it is.
void TEdit::RenewAccessibleDescription(std::string_view description)
{
    SetAccessibleDescription(description);
}

TButton::TButton(TForm& form) : TControl(*new Win32Button(form.Native())) {}

void TButton::SetCaption(std::string_view caption)
{
    SetWindowTextW(Native().Handle(), Wide(caption).c_str());
}

std::string TButton::Caption() const
{
    return Utf8(WindowText(Native().Handle()));
}

void TButton::OnClick(std::function<void()> handler)
{
    Window(this)->OnClick(std::move(handler));
}

TImage::TImage(TForm& form) : TControl(*new Win32Image(form.Native())) {}

void TImage::SetBounds(const Rect& bounds)
{
    Window(this)->SetBounds(bounds);
}

void TImage::SetPicture(Size size, DrawProcedure draw)
{
    Window(this)->SetPicture(size, std::move(draw));
}

TGauge::TGauge(TForm& form) : TControl(*new Win32Gauge(form.Native())) {}

void TGauge::SetBounds(const Rect& bounds)
{
    Window(this)->SetBounds(bounds);
}

int TGauge::Progress() const
{
    return Window(this)->Progress();
}

int TGauge::PercentDone() const
{
    return Window(this)->PercentDone();
}

void TGauge::AddProgress(int points)
{
    Window(this)->AddProgress(points);
}

void TGauge::SetForeColor(Color color)
{
    Window(this)->SetForeColor(color);
}

TForm::TForm(Size clientExtent) : native_(new NativeForm(clientExtent)) {}

// The form's window takes its controls' windows with it, and the controls behind the face go
// with the form; the face's controls go next.
TForm::~TForm()
{
    delete native_;
}

void TForm::SetCaption(std::string_view caption)
{
    SetWindowTextW(native_->Handle(), Wide(caption).c_str());
}

std::string TForm::Caption() const
{
    return Utf8(WindowText(native_->Handle()));
}

void TForm::SetColor(Color color)
{
    native_->SetColor(color);
}

void TForm::SetFont(const FontSpec& font)
{
    native_->SetFont(font);
}

void TForm::SetIcon(std::span<const IconImage> images)
{
    native_->SetIcon(images);
}

namespace {

std::vector<HWND> WindowsOf(std::span<TControl* const> controls)
{
    std::vector<HWND> windows;
    for (const TControl* control : controls)
        windows.push_back(Handle(control));
    return windows;
}

} // namespace

void TForm::SetTabOrder(std::span<TControl* const> order)
{
    native_->SetTabOrder(WindowsOf(order));
}

void TForm::SetReadingOrder(std::span<TControl* const> order)
{
    native_->SetReadingOrder(WindowsOf(order));
}

// The first time as the program was started: shown, maximised or minimised.
void TForm::Show()
{
    static bool first = true;
    ShowWindow(native_->Handle(), first ? SW_SHOWDEFAULT : SW_SHOW);
    first = false;
    UpdateWindow(native_->Handle());
}

bool TForm::Visible() const
{
    return IsWindowVisible(native_->Handle());
}

// As the title bar's close button does: the window goes, and with the main window the event
// loop ends.
void TForm::Close()
{
    SendMessageW(native_->Handle(), WM_CLOSE, 0, 0);
}
