// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the Windows programs' start-up: the first variant's window as plain Win32 makes
// it, with no toolkit. The twenty controls of the window's layout table are the system's own
// windows, each made once at its place and size with its id, font and text: Statics for the
// labels, in their colours, Edits and Buttons, an empty Static for the picture and a framed
// one with the gauge's "0%". The window has the programs' manifest, icon, caption and colour.
// What a program costs beyond this is the toolkit's.
#include "control_rules.h"
#include "fonts.h"
#include "form1_layout.h"
#include "variant.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Registers one window class, makes the form, fills it with child controls from the layout table,
// then shows it and pumps messages until it is destroyed. MakeControls appends a record for each
// control and gives it the id firstId plus the record's index. When a static is about to paint,
// WindowProcedure turns that id back into the index to find its colours, so id 103 reads made[3].
// The controls must exist before the form is shown, because showing it brings both the first
// painting and the focus that is handed on to firstTabStop.
constexpr int firstId = 100;

// The variant's alternatives, in the order ControlLayout::Field lists the classes.
enum Kind { Label, Edit, BitBtn, Button, Image, Gauge };

struct Made {
    HWND Window;
    COLORREF Ink, Background;
};

// Only ever appended to, in creation order: removing or reordering entries would break the link
// between index and control id.
std::vector<Made> made;
HWND firstTabStop = nullptr;

std::wstring Wide(std::string_view utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    // UTF-8 never needs more UTF-16 units than it has bytes, so the byte count is room enough and
    // the returned length trims the rest: a two-byte Cyrillic letter leaves one unit. Empty text
    // converts to length 0 and stays empty.
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size())));
    return wide;
}

COLORREF Ref(Color color)
{
    return RGB(color.Red, color.Green, color.Blue);
}

HFONT Font(int pixelSize, bool bold, bool italic)
{
    // Controls use a font without owning it, so the handles stay cached here for the life of the
    // process.
    static std::map<std::tuple<int, bool, bool>, HFONT> fonts;
    HFONT& font = fonts[{pixelSize, bold, italic}];
    // The lookup inserts a null handle for a new key. The negative height below asks for the
    // character height, without the internal leading a positive one would include.
    if (!font)
        font = CreateFontW(-pixelSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                           RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(SansFace).c_str());
    return font;
}

SIZE Extent(HDC dc, HFONT font, const std::wstring& text)
{
    // The font stays selected in dc after the return.
    SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        const int index = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - firstId;
        // A static can ask for colours while it is still being created, before its record is
        // appended; its index then equals the size and the default handling answers.
        if (index < 0 || index >= static_cast<int>(made.size()))
            break;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, made[index].Ink);
        SetBkColor(dc, made[index].Background);
        // The stock DC brush takes its colour from this dc, so no brush has to be created or freed
        // at each painting.
        SetDCBrushColor(dc, made[index].Background);
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_SETFOCUS: SetFocus(firstTabStop); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MakeControls(HWND form, HINSTANCE instance, COLORREF formColor)
{
    const HFONT windowFont = Font(WindowFontPixelSize, false, false);
    const HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW metrics{};
    SelectObject(dc, windowFont);
    // Read before the loop, while the window font is selected; Extent later selects the labels'
    // fonts into the same dc.
    GetTextMetricsW(dc, &metrics);
    for (const ControlLayout& layout : FormLayout()) {
        const auto kind = static_cast<Kind>(layout.Field.index());
        const std::string_view caption =
            layout.Name == "Label7" ? BuiltVariant.VariantLabel : layout.Text;
        std::wstring text = Wide(caption);
        HFONT font = windowFont;
        const wchar_t* windowClass = L"STATIC";
        DWORD style = WS_CHILD | (layout.Shown ? WS_VISIBLE : 0);
        DWORD extendedStyle = 0;
        SIZE size{layout.Width, layout.Height};
        COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF background = layout.Background ? Ref(*layout.Background) : formColor;
        switch (kind) {
        case Label:
            if (layout.Font) {
                font = Font(layout.Font->PixelSize, layout.Font->Bold, layout.Font->Italic);
                if (layout.Font->Ink)
                    ink = Ref(*layout.Font->Ink);
            }
            style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
            // A label's size comes from its measured caption in the font chosen above, not from
            // the table's width and height.
            size = Extent(dc, font, Wide(MeasuredCaption(caption)));
            break;
        case Edit:
            windowClass = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
            extendedStyle = WS_EX_CLIENTEDGE;
            size.cy = EditHeight(metrics.tmHeight);
            break;
        case BitBtn:
        case Button:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            // Both button kinds take this fixed size in place of the table's.
            size = {75, 25};
            break;
        case Image: break;
        case Gauge:
            style |= SS_CENTER | WS_BORDER;
            text = Wide(GaugeText(0));
            background = RGB(255, 255, 255);
            break;
        }
        // Taken before the append, so the size is this control's own index: the first gets 100,
        // the fourth 103.
        const auto id = static_cast<INT_PTR>(firstId + made.size());
        // For a child window the menu parameter carries the control id. Creation order also sets
        // the order in which Tab moves through the controls.
        const HWND window = CreateWindowExW(extendedStyle, windowClass, text.c_str(), style,
                                            layout.Place.X, layout.Place.Y, size.cx, size.cy, form,
                                            reinterpret_cast<HMENU>(id), instance, nullptr);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        made.push_back({window, ink, background});
        if (layout.TabOrder == 0)
            firstTabStop = window;
    }
    DeleteDC(dc);
}

} // namespace

// The layout table names the window's click handlers; the floor's buttons do nothing.
void TForm1::BitBtn1Click() {}
void TForm1::BitBtn2Click() {}
void TForm1::Button1Click() {}

int main()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const Rgb color = BuiltVariant.FormColor.Value;
    const COLORREF formColor = RGB(color.Red, color.Green, color.Blue);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Once the class is registered the system owns this brush, so it is not deleted here.
    windowClass.hbrBackground = CreateSolidBrush(formColor);
    windowClass.lpszClassName = L"FloorForm";
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT outer{0, 0, ClientExtent.Width, ClientExtent.Height};
    // Grows the client rectangle by frame and caption, leaving left and top negative; hence the
    // differences below. A frame of 8 around a width of 400 gives -8 to 408, so 416.
    AdjustWindowRect(&outer, style, FALSE);
    const HWND form =
        CreateWindowExW(0, windowClass.lpszClassName, Wide(BuiltVariant.WindowCaption).c_str(),
                        style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    MakeControls(form, instance, formColor);
    ShowWindow(form, SW_SHOWDEFAULT);

    MSG message;
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys. A message it has processed must not be dispatched
        // a second time.
        if (IsDialogMessageW(form, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
