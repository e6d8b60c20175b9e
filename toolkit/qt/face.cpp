// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's face over the Qt widgets behind it.
#include "accessibility/accessible_events.h"
#include "native.h"
#include "qt_values.h"

#include <QIcon>
#include <QPalette>

namespace {

// Changes one colour role in all of the widget's states (active, inactive, disabled) and leaves
// the other roles as they were, so a label's text colour and background can be set in either
// order.
void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Color color)
{
    // A copy, because palette() gives a const reference. Nothing shows until setPalette hands the
    // copy back.
    QPalette palette = widget.palette();
    palette.setColor(role, ToQColor(color));
    widget.setPalette(palette);
}

// The parent for every control below: the form's client widget, not the window itself. As a child
// of it, the control's widget belongs to Qt, and its place is counted from the client's corner.
QWidget& ClientOf(TForm& form)
{
    return form.Native().Client();
}

} // namespace

void TControl::SetEnabled(bool enabled)
{
    SetEnabledKeepingFocusOff(native_->Widget(), enabled);
}

// Also false while a parent of the widget is disabled, whatever SetEnabled was last given.
bool TControl::Enabled() const
{
    return native_->Widget().isEnabled();
}

void TControl::SetVisible(bool visible)
{
    native_->Widget().setVisible(visible);
}

// Whether it is shown now, not what SetVisible last asked for: a control made visible on a form
// that has not been shown yet still gives false.
bool TControl::Visible() const
{
    return native_->Widget().isVisible();
}

void TControl::SetPlace(Point place)
{
    native_->Widget().move(ToQPoint(place));
}

Point TControl::Place() const
{
    const QPoint place = native_->Widget().pos();
    return {place.x(), place.y()};
}

Size TControl::Extent() const
{
    const QSize extent = native_->Widget().size();
    return {extent.width(), extent.height()};
}

// False while another window is the active one, as Qt then counts no widget here as focused.
bool TControl::HasFocus() const
{
    return native_->Widget().hasFocus();
}

void TControl::SetName(std::string_view name)
{
    native_->Widget().setObjectName(ToQString(name));
}

void TControl::SetAccessibleName(std::string_view name)
{
    native_->Widget().setAccessibleName(ToQString(name));
}

std::string TControl::AccessibleName() const
{
    return FromQString(native_->Widget().accessibleName());
}

void TControl::SetAccessibleDescription(std::string_view description)
{
    native_->Widget().setAccessibleDescription(ToQString(description));
}

std::string TControl::AccessibleDescription() const
{
    return FromQString(native_->Widget().accessibleDescription());
}

// The bare new is not a leak: the client widget given as parent deletes the label.
TLabel::TLabel(TForm& form) : TControl(*new QtLabel(&ClientOf(form))) {}

void TLabel::SetCaption(std::string_view caption)
{
    Widget(this)->SetCaption(ToQString(caption));
}

// The cast is unchecked. It holds because the constructor puts a QtLabel behind each TLabel; the
// other controls' getters rest on the same rule.
std::string TLabel::Caption() const
{
    return FromQString(static_cast<QtLabel&>(Native()).text());
}

void TLabel::SetFont(const FontSpec& font)
{
    Widget(this)->setFont(ToQFont(font));
}

void TLabel::SetTextColor(Color color)
{
    SetPaletteColor(*Widget(this), QPalette::WindowText, color);
}

void TLabel::SetBackground(Color color)
{
    SetPaletteColor(*Widget(this), QPalette::Window, color);
}

// The leading :: reaches the free function. Without it the name would find this very method, which
// takes no argument.
void TLabel::PresentAsNotification()
{
    ::PresentAsNotification(*Widget(this));
}

TEdit::TEdit(TForm& form) : TControl(*new QtEdit(&ClientOf(form))) {}

std::string TEdit::Text() const
{
    return FromQString(static_cast<QtEdit&>(Native()).text());
}

void TEdit::SetText(std::string_view text)
{
    Widget(this)->setText(ToQString(text));
}

// Sets the least and the greatest width alike, so later resizing cannot change it. The height
// stays free.
void TEdit::SetWidth(int width)
{
    Widget(this)->setFixedWidth(width);
}

void TEdit::SetFocus()
{
    Widget(this)->SetFocus();
}

void TEdit::RenewAccessibleDescription(std::string_view description)
{
    RenewDescription(*Widget(this), ToQString(description));
}

TButton::TButton(TForm& form) : TControl(*new QtButton(&ClientOf(form))) {}

void TButton::SetCaption(std::string_view caption)
{
    Widget(this)->setText(ToQString(caption));
}

std::string TButton::Caption() const
{
    return FromQString(static_cast<QtButton&>(Native()).text());
}

// Each call adds a handler and replaces none: after two calls, one click runs both, in the order
// they were given. The handler must not be empty, since calling an empty std::function throws.
void TButton::OnClick(std::function<void()> handler)
{
    QtButton* button = Widget(this);
    // The button is the context object too, so the connection, and the handler held in it, end
    // with the button.
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { handler(); });
}

TImage::TImage(TForm& form) : TControl(*new QtImage(&ClientOf(form))) {}

void TImage::SetBounds(const Rect& bounds)
{
    Widget(this)->setGeometry(ToQRect(bounds));
}

void TImage::SetPicture(Size size, DrawProcedure draw)
{
    Widget(this)->SetPicture(ToQSize(size), std::move(draw));
}

TGauge::TGauge(TForm& form) : TControl(*new QtGauge(&ClientOf(form))) {}

void TGauge::SetBounds(const Rect& bounds)
{
    Widget(this)->setGeometry(ToQRect(bounds));
}

int TGauge::Progress() const
{
    return static_cast<QtGauge&>(Native()).Progress();
}

int TGauge::PercentDone() const
{
    return static_cast<QtGauge&>(Native()).PercentDone();
}

void TGauge::AddProgress(int points)
{
    Widget(this)->AddProgress(points);
}

void TGauge::SetForeColor(Color color)
{
    Widget(this)->SetForeColor(ToQColor(color));
}

TForm::TForm(Size clientExtent) : native_(new NativeForm(ToQSize(clientExtent))) {}

// The Qt window takes its widgets with it; the face's controls stand on them and go next.
TForm::~TForm()
{
    // A control that outlives its form has no widget behind it any more and must not be called.
    delete native_;
}

void TForm::SetCaption(std::string_view caption)
{
    native_->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const
{
    return FromQString(native_->windowTitle());
}

void TForm::SetColor(Color color)
{
    native_->SetColor(ToQColor(color));
}

// Qt passes a window's font down to the child widgets, except for what they have set for
// themselves, as through TLabel::SetFont.
void TForm::SetFont(const FontSpec& font)
{
    native_->setFont(ToQFont(font));
}

void TForm::SetIcon(std::span<const IconImage> images)
{
    // Holds one pixmap for each image, from which Qt picks by the size wanted. An empty span
    // leaves the icon null, which clears the window's own. Images are square, with four bytes to a
    // pixel: a row of a 16-pixel image takes 16 * 4 = 64 bytes.
    QIcon icon;
    for (const IconImage& image : images)
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.Argb),
                                                 image.Size, image.Size, image.Size * 4,
                                                 QImage::Format_ARGB32_Premultiplied)));
    native_->setWindowIcon(icon);
}

void TForm::SetTabOrder(std::span<TControl* const> order)
{
    // Links neighbours from first to last: A, B, C gives (A, B), then (B, C). Starting at 1 keeps
    // order[i - 1] in range, and an empty or single-item span does nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(Widget(order[i - 1]), Widget(order[i]));
}

// Qt's accessible tree keeps the controls in the order of their creation, as the Linux screen
// readers have always read the window; the order is given for the windows of other backends.
void TForm::SetReadingOrder(std::span<TControl* const>) {}

void TForm::Show()
{
    native_->show();
}

bool TForm::Visible() const
{
    return native_->isVisible();
}

// Unlike hiding, this sends the window a close event, which its handler may refuse.
void TForm::Close()
{
    native_->close();
}
