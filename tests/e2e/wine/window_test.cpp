// SPDX-License-Identifier: GPL-3.0-or-later
#include "driven_window.h"
#include "expected_layout.h"
#include "wine_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

// The Windows program in a real Wine window, used from outside as a person would: real X keys
// and clicks in, the screen and the window's own Win32 state read back.
namespace {

using namespace screen_colours;

// The gauge's bar, and its text over the bar.
constexpr Rgb8 blue = ToRgb8(layout_colours::Blue), yellow = ToRgb8(layout_colours::Yellow);

// Points of the circuit picture, in the picture's own pixels, and the colour each must have.
struct PicturePoint {
    const char* What;
    int X, Y;
    Rgb8 Colour;
};
const PicturePoint sharedPoints[] = {
    {"G1's border", 67, 44, Black},
    {"G1's yellow inside", 71, 48, ToRgb8(layout_colours::GateFill(GateKind::Not))},
    {"G1's inversion circle's ring", 101, 77, Black},
    {"the circle's white centre", 106, 76, White},
    {"the wire from X1", 40, 74, Black},
    {"silver below the wire from X1", 40, 76, Silver},
    {"the wire to Y", 330, 130, Black},
    {"the X1 name's white box", 15, 52, White},
    {"the silver background", 300, 210, Silver},
};

// What a right answer adds to the gauge: the fourth, eighth, twelfth and sixteenth give 7.
int Points(int answerNumber)
{
    return answerNumber % 4 == 0 ? 7 : 6;
}

bool Inside(const WindowRect& box, int x, int y)
{
    return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
}

// Every pixel of the gauge as drawn for this percentage: the black ring, the bar up to
// F = trunc(216 * percent / 100) in blue and white beyond, and the centred text inverting
// both, yellow over the bar and black over the white.
void ExpectGaugeShows(WineWindow& window, int percent)
{
    SCOPED_TRACE("the gauge at " + std::to_string(percent) + "%");
    const Screenshot shot = window.Capture();
    const ExpectedControl gauge = ExpectedLayout("")[Gauge1];
    const int left = gauge.Left, top = gauge.Top, w = gauge.Width, h = gauge.Height;
    const auto at = [&](int x, int y) { return shot.At(left + x, top + y); };
    for (int x = 0; x < w; ++x) {
        ASSERT_EQ(at(x, 0), Black) << "ring at x " << x;
        ASSERT_EQ(at(x, h - 1), Black) << "ring at x " << x;
    }
    for (int y = 0; y < h; ++y) {
        ASSERT_EQ(at(0, y), Black) << "ring at y " << y;
        ASSERT_EQ(at(w - 1, y), Black) << "ring at y " << y;
    }
    const int bar = (w - 1) * percent / 100;
    int inkLeft = w, inkRight = -1, inked = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const bool onBar = x < bar;
            const Rgb8 pixel = at(x, y);
            const Rgb8 ground = onBar ? blue : White, ink = onBar ? yellow : Black;
            ASSERT_TRUE(pixel == ground || pixel == ink)
                << "pixel " << x << "," << y << " is " << pixel.Red << "," << pixel.Green << ","
                << pixel.Blue;
            if (pixel == ink) {
                ++inked;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    // The text's rows end above the last row inside, which shows the bar's end exactly.
    for (int x = 1; x < w - 1; ++x)
        ASSERT_EQ(at(x, h - 2), x < bar ? blue : White) << "bar's last row at x " << x;
    EXPECT_GT(inked, 15) << "no text";
    EXPECT_NEAR(inkLeft + inkRight, w - 1, 4) << "the text is not centred";
}

// The program's window under Wine, as the scenarios drive it: read back through Win32, texts
// and all.
class WineProgram : public DrivenWindow {
public:
    bool Started() override { return window.Started(); }
    const ExpectedVariant& Variant() const override { return variant; }
    testing::AssertionResult TakeTheKeyboard() override
    {
        window.ClickTitleBar();
        if (WaitUntil([&] { return Focused() == "Edit1"; }, 10s))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the window did not take the keyboard: the focus is in \"" << Focused() << "\"";
    }
    void Key(const std::string& keysym, bool shift, bool control) override
    {
        window.X().Key(keysym, shift, control);
    }
    void Chord(const std::vector<std::string>& held, const std::string& keysym) override
    {
        window.X().Chord(held, keysym);
    }
    void Type(const std::string& text) override { window.X().Type(text); }
    void Click(ControlId control) override
    {
        window.Click(designed[control].CentreX(), designed[control].CentreY());
    }
    testing::AssertionResult LeaveAndComeBack() override
    {
        window.X().OpenOtherWindow();
        if (window.ReadUntil([](const FormReading& f) { return !f.Foreground; }).Foreground)
            return testing::AssertionFailure() << "the window stayed active";
        window.ClickTitleBar();
        if (!window.ReadUntil([](const FormReading& f) { return f.Active; }).Active)
            return testing::AssertionFailure() << "the window is not active again";
        return testing::AssertionSuccess();
    }
    testing::AssertionResult RequestClose() override
    {
        window.X().RequestClose(window.Window());
        return testing::AssertionSuccess();
    }
    bool Running() override { return window.Program().Running(); }
    std::optional<int> WaitForExit() override { return window.Program().WaitForExit(); }
    Rgb8 Pixel(int x, int y) override { return window.Pixel(x, y); }
    std::string Focused() override
    {
        const std::optional<int> focused = window.Read().Focused();
        return focused ? std::string(designed[*focused].Name) : "";
    }
    bool ShowsText(ControlId edit) override { return !Text(edit).empty(); }
    bool Shown(ControlId button) override
    {
        const FormReading form = window.Read();
        return form.Children.size() == ControlCount && form.Children[button].Visible;
    }
    testing::AssertionResult GradeComes(int right) override
    {
        const std::string grade = GradeFor(right);
        const FormReading form = window.ReadUntil([&](const FormReading& f) {
            return f.Children.size() == ControlCount && f.Children[Label6].Text == grade;
        });
        if (form.Children.size() != ControlCount || form.Children[Label6].Text != grade)
            return testing::AssertionFailure() << "the grade is not \"" << grade << "\"";
        const std::vector<ChildWindow>& c = form.Children;
        if (!c[Button1].Visible || !c[Button1].Enabled)
            return testing::AssertionFailure() << "Exit is not there to press";
        if (!c[BitBtn2].Visible || c[BitBtn2].Enabled || c[BitBtn1].Enabled)
            return testing::AssertionFailure() << "Answer is hidden, or Start or Answer enabled";
        if (!form.Active || !form.Foreground)
            return testing::AssertionFailure() << "the window is no longer active";
        // What all answers right, or none, show in the gauge.
        if (right == 16 || right == 0) {
            const std::string percent = right ? "100" : "0";
            if (c[Gauge1].Text != percent + "%")
                return testing::AssertionFailure() << "the gauge says " << c[Gauge1].Text;
            ExpectGaugeShows(window, std::stoi(percent));
        }
        return testing::AssertionSuccess();
    }
    bool ReadsTexts() const override { return true; }
    std::string Text(ControlId control) override
    {
        const FormReading form = window.Read();
        return form.Children.size() == ControlCount ? form.Children[control].Text : "(unread)";
    }

    const ExpectedVariant& variant = ExpectedFor(std::stoi(std::getenv("GATEDRILL_VARIANT")));
    const ExpectedControls designed = ExpectedLayout(variant.VariantLabel);
    WineWindow window;
};

class WineWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Started()) << "no painted window titled " << variant.WindowCaption;
    }

    Rgb8 FormColour() const { return ToRgb8(variant.Color); }

    void ClickOn(ControlId control)
    {
        window.Click(designed[control].CentreX(), designed[control].CentreY());
    }

    testing::AssertionResult TakeTheKeyboard() { return program.TakeTheKeyboard(); }

    // Waits until the control holds the focus (none: no control does); says where it is if not.
    testing::AssertionResult FocusComesTo(std::optional<ControlId> control)
    {
        const FormReading form =
            window.ReadUntil([&](const FormReading& f) { return f.Focused() == control; });
        if (form.Focused() == control)
            return testing::AssertionSuccess();
        const auto name = [&](std::optional<int> c) {
            return c ? std::string(designed[*c].Name) : std::string("no control");
        };
        return testing::AssertionFailure()
               << "the focus is in " << name(form.Focused()) << ", not in "
               << name(control ? std::optional<int>(*control) : std::nullopt);
    }

    // Waits until the control's window text is this.
    testing::AssertionResult TextComesTo(ControlId control, const std::string& text)
    {
        const FormReading form = window.ReadUntil([&](const FormReading& f) {
            return f.Children.size() == ControlCount && f.Children[control].Text == text;
        });
        if (form.Children.size() == ControlCount && form.Children[control].Text == text)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << designed[control].Name << " holds \""
               << (form.Children.size() == ControlCount ? form.Children[control].Text : "?")
               << "\", not \"" << text << "\"";
    }

    // Clicks Start and waits for the first question.
    testing::AssertionResult ClickStart()
    {
        ClickOn(BitBtn1);
        return TextComesTo(Edit6, "16");
    }

    // The answer to the question shown: right or wrong, from the digits X1..X4 read back.
    std::string AnswerTo(const FormReading& form, bool right) const
    {
        const auto digit = [&](ControlId c) { return form.Children[c].Text == "1"; };
        const bool y = variant.Function(digit(Edit1), digit(Edit2), digit(Edit3), digit(Edit4));
        return y == right ? "1" : "0";
    }

    // Types "1" and clicks Answer, sixteen times, without waiting in between: each click is
    // handled after the keys sent before it.
    testing::AssertionResult PlayToTheGradeFast()
    {
        for (int answer = 0; answer < 16; ++answer) {
            window.X().Type("1");
            ClickOn(BitBtn2);
        }
        return TextComesTo(Label6, GradeFor(variant.RightWhenAlways1));
    }

    WineProgram program;
    const ExpectedVariant& variant = program.variant;
    const ExpectedControls& designed = program.designed;
    WineWindow& window = program.window;
};

} // namespace

std::unique_ptr<DrivenWindow> StartDrivenWindow()
{
    return std::make_unique<WineProgram>();
}

namespace {

TEST_F(WineWindowTest, ControlsAreChildWindowsAtTheirPlacesAt96Dpi)
{
    const FormReading form = window.Read();
    EXPECT_EQ(form.Caption, variant.WindowCaption);
    EXPECT_EQ(window.X().Title(window.Window()), variant.WindowCaption);
    EXPECT_EQ(window.X().LegacyTitle(window.Window()), variant.WindowCaption);
    EXPECT_GE(form.ClientWidth, LayoutExtent().Width);
    EXPECT_GE(form.ClientHeight, LayoutExtent().Height);
    EXPECT_LE(form.Frame.Width(), 1024) << "the window does not fit a 1024 x 768 screen";
    EXPECT_LE(form.Frame.Height(), 768) << "the window does not fit a 1024 x 768 screen";
    EXPECT_FALSE(form.HorizontalScrollBar || form.VerticalScrollBar);

    ASSERT_EQ(form.Children.size(), static_cast<std::size_t>(ControlCount));
    const std::string pictureClass = form.Children[Image1].Class;
    const std::string gaugeClass = form.Children[Gauge1].Class;
    for (const char* system : {"Static", "Edit", "Button"}) {
        EXPECT_NE(pictureClass, system);
        EXPECT_NE(gaugeClass, system);
    }
    EXPECT_NE(pictureClass, gaugeClass);
    for (int c = 0; c < ControlCount; ++c) {
        const ExpectedControl& d = designed[c];
        const ChildWindow& child = form.Children[c];
        SCOPED_TRACE(std::string(d.Name));
        if (const char* expected = d.IsLabel()    ? "Static"
                                   : d.IsEdit()   ? "Edit"
                                   : d.IsButton() ? "Button"
                                                  : nullptr) {
            EXPECT_EQ(child.Class, expected);
        }
        // Ids 1 and 2 are what Enter and Esc send: no control may have them.
        EXPECT_NE(child.Id, 1);
        EXPECT_NE(child.Id, 2);
        EXPECT_EQ(child.Place.Left, d.Left);
        EXPECT_EQ(child.Place.Top, d.Top);
        if (d.IsLabel()) {
            // A label measures its caption in its face, which is Wine's here; an empty caption
            // is measured as one space, whose width differs the most between faces, and the
            // variant's name as wide as it comes out.
            if (d.Width && !d.Text.empty()) {
                EXPECT_NEAR(child.Place.Width(), d.Width, 4);
            }
            EXPECT_NEAR(child.Place.Height(), d.Height, 4);
        } else {
            EXPECT_EQ(child.Place.Width(), d.Width);
            EXPECT_EQ(child.Place.Height(), d.Height);
        }
        EXPECT_EQ(child.Text, d.Text);
        EXPECT_EQ(child.Visible, d.Shown);
        EXPECT_TRUE(child.Enabled);
    }
    // Active once shown, with the focus in X1, and so after a click on the title bar.
    EXPECT_TRUE(form.Active && form.Foreground) << "the window is not active once shown";
    EXPECT_EQ(form.Focused(), Edit1);
    EXPECT_TRUE(TakeTheKeyboard());
    EXPECT_TRUE(window.Read().Active);
}

TEST_F(WineWindowTest, ColoursOfTheFormTheLabelsThePictureAndTheEmptyGauge)
{
    const Screenshot shot = window.Capture();
    for (const auto& [x, y] : {std::pair{370, 5}, {580, 100}, {20, 300}, {580, 330}, {250, 20}})
        EXPECT_EQ(shot.At(x, y), FormColour()) << "at " << x << "," << y;
    EXPECT_EQ(shot.At(360, 100), FormColour()) << "the strip right of the picture";

    // Each label is a box of its background, exactly as large as its window, with its text in
    // its colour and nothing else: the window's face is a bitmap face.
    const FormReading form = window.Read();
    ASSERT_EQ(form.Children.size(), static_cast<std::size_t>(ControlCount));
    for (int c = 0; c < ControlCount; ++c) {
        const ExpectedControl& d = designed[c];
        if (!d.IsLabel())
            continue;
        SCOPED_TRACE(std::string(d.Name));
        const WindowRect box = form.Children[c].Place;
        const Rgb8 ground = d.Background ? ToRgb8(*d.Background) : FormColour();
        const Rgb8 ink = d.Font->Colour ? ToRgb8(*d.Font->Colour) : Black;
        int inked = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) {
                const Rgb8 pixel = shot.At(x, y);
                ASSERT_TRUE(pixel == ground || pixel == ink) << "at " << x << "," << y;
                inked += pixel == ink;
            }
        EXPECT_EQ(inked > 0, c != Label6) << "ink of the caption";
        const int middleX = (box.Left + box.Right) / 2, middleY = (box.Top + box.Bottom) / 2;
        // Beside each side, unless another control lies there.
        for (const auto& [x, y] : {std::pair{box.Left - 1, middleY},
                                   {box.Right, middleY},
                                   {middleX, box.Top - 1},
                                   {middleX, box.Bottom}}) {
            const bool free = y >= 0 && std::none_of(form.Children.begin(), form.Children.end(),
                                                     [&](const ChildWindow& other) {
                                                         return Inside(other.Place, x, y);
                                                     });
            if (free) {
                EXPECT_EQ(shot.At(x, y), FormColour()) << "beside the box, at " << x << "," << y;
            }
        }
    }

    const ExpectedControl& image = designed[Image1];
    for (const PicturePoint& point : sharedPoints)
        EXPECT_EQ(shot.At(image.Left + point.X, image.Top + point.Y), point.Colour) << point.What;
    for (const GateInside& gate : variant.GateInsides)
        EXPECT_EQ(shot.At(image.Left + gate.X, image.Top + gate.Y),
                  ToRgb8(layout_colours::GateFill(gate.Kind)))
            << gate.What;

    ExpectGaugeShows(window, 0);
    EXPECT_EQ(form.Children[Gauge1].Text, "0%");
}

// Start, then each answer typed into Y and Answer clicked: right or wrong by a pattern, from
// the digits read back. The questions left, the gauge and its text follow each answer; the
// grade, Exit and the focus are as they must be at the end.
TEST_F(WineWindowTest, WholeTestByMouse)
{
    ASSERT_TRUE(ClickStart());
    FormReading form = window.Read();
    EXPECT_TRUE(form.Children[BitBtn2].Visible && form.Children[BitBtn2].Enabled);
    EXPECT_FALSE(form.Children[BitBtn1].Enabled);
    EXPECT_FALSE(form.Children[Button1].Visible || form.Children[Button1].Enabled);
    EXPECT_EQ(form.Focused(), Edit5);

    // Right for answers worth 6 alone, eight of them: 48 %, whose text straddles the bar's end.
    const auto wrong = [](int answer) { return answer % 4 == 0 || answer > 10; };
    int right = 0, percent = 0;
    for (int answer = 1; answer <= 16; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        window.X().Type(AnswerTo(form, !wrong(answer)));
        ClickOn(BitBtn2);
        if (!wrong(answer)) {
            ++right;
            percent += Points(answer);
        }
        ASSERT_TRUE(TextComesTo(Edit6, std::to_string(16 - answer)));
        ASSERT_TRUE(TextComesTo(Gauge1, std::to_string(percent) + "%"));
        if (answer == 1) {
            ExpectGaugeShows(window, percent);
        }
        form = window.Read();
        if (answer < 16) {
            EXPECT_EQ(form.Children[Edit5].Text, "");
            EXPECT_EQ(form.Focused(), Edit5);
        }
    }
    ASSERT_TRUE(TextComesTo(Label6, GradeFor(right)));
    form = window.Read();
    EXPECT_TRUE(form.Children[Button1].Visible && form.Children[Button1].Enabled);
    EXPECT_TRUE(form.Children[BitBtn2].Visible);
    EXPECT_FALSE(form.Children[BitBtn2].Enabled);
    EXPECT_FALSE(form.Children[BitBtn1].Enabled);
    for (ControlId c : {Edit1, Edit2, Edit3, Edit4, Edit5})
        EXPECT_EQ(form.Children[c].Text, "") << designed[c].Name;
    EXPECT_EQ(form.Children[Edit6].Text, "0");
    EXPECT_EQ(form.Focused(), std::nullopt);
    EXPECT_TRUE(form.Active && form.Foreground) << "the window is no longer active";
    ExpectGaugeShows(window, percent);

    // The grade stands in maroon on the window's colour, growing to the right from its place.
    const WindowRect grade = form.Children[Label6].Place;
    EXPECT_EQ(grade.Left, designed[Label6].Left);
    EXPECT_EQ(grade.Top, designed[Label6].Top);
    EXPECT_GT(grade.Width(), 100);
    int maroonPixels = 0;
    const Screenshot shot = window.Capture();
    for (int y = grade.Top; y < grade.Bottom; ++y)
        for (int x = grade.Left; x < grade.Right; ++x)
            maroonPixels += shot.At(x, y) == ToRgb8(*designed[Label6].Font->Colour);
    EXPECT_GT(maroonPixels, 100);

    // Another window takes the activation; coming back, the focus goes to X1, the first in the
    // tab order, as no control held it.
    window.X().OpenOtherWindow();
    ASSERT_FALSE(window.ReadUntil([](const FormReading& f) { return !f.Foreground; }).Foreground)
        << "the window stayed active";
    window.ClickTitleBar();
    EXPECT_TRUE(FocusComesTo(Edit1));

    ClickOn(Button1);
    EXPECT_EQ(window.Program().WaitForExit(), 0);
}

// Enter in Y submits nothing, Esc does nothing in Ready or in Testing: what is typed after each
// lands in the same field, and no question goes by.
TEST_F(WineWindowTest, EnterInYAndEscPressNothing)
{
    XClient& x = window.X();
    ASSERT_TRUE(TakeTheKeyboard());
    x.Key("Escape");
    x.Type("1");
    ASSERT_TRUE(TextComesTo(Edit1, "1"));
    EXPECT_FALSE(window.Read().Children[BitBtn2].Visible);

    ASSERT_TRUE(ClickStart());
    x.Type("1");
    x.Key("Return");
    x.Type("0");
    x.Key("KP_Enter");
    x.Key("Escape");
    x.Type("1");
    ASSERT_TRUE(TextComesTo(Edit5, "101"));
    const FormReading form = window.Read();
    EXPECT_EQ(form.Children[Edit6].Text, "16");
    EXPECT_EQ(form.Children[Gauge1].Text, "0%");
    EXPECT_EQ(form.Focused(), Edit5);
    EXPECT_TRUE(window.Program().Running());
}

// A window smaller than the layout shows both scroll bars and moves no control; a larger one
// shows the window's colour to the right and below, and no scroll bar.
TEST_F(WineWindowTest, SmallerWindowScrollsLargerShowsTheFormsColour)
{
    const FormReading before = window.Read();
    window.DragCornerTo(300, 220);
    const FormReading small = window.ReadUntil(
        [](const FormReading& f) { return f.HorizontalScrollBar && f.VerticalScrollBar; });
    ASSERT_TRUE(small.HorizontalScrollBar && small.VerticalScrollBar)
        << "no scroll bars at " << small.ClientWidth << " x " << small.ClientHeight;
    EXPECT_LT(small.ClientWidth, LayoutExtent().Width);
    EXPECT_LT(small.ClientHeight, LayoutExtent().Height);
    for (int c = 0; c < ControlCount; ++c)
        EXPECT_EQ(small.Children[c].Place, before.Children[c].Place) << designed[c].Name;
    // The bars are drawn beside and below the client area, not in the window's colour.
    const Screenshot shot = window.Capture();
    EXPECT_NE(shot.At(small.ClientWidth + 8, small.ClientHeight / 2), FormColour());
    EXPECT_NE(shot.At(small.ClientWidth / 2, small.ClientHeight + 8), FormColour());
    EXPECT_EQ(shot.At(PictureCorner().X, PictureCorner().Y), Silver) << "the picture moved";

    window.DragCornerTo(820, 540);
    const FormReading large = window.ReadUntil([](const FormReading& f) {
        return !f.HorizontalScrollBar && !f.VerticalScrollBar && f.ClientWidth > 700;
    });
    ASSERT_FALSE(large.HorizontalScrollBar || large.VerticalScrollBar);
    ASSERT_GT(large.ClientWidth, 700);
    ASSERT_GT(large.ClientHeight, 450);
    for (int c = 0; c < ControlCount; ++c)
        EXPECT_EQ(large.Children[c].Place, before.Children[c].Place) << designed[c].Name;
    ASSERT_TRUE(WaitUntil([&] { return window.Pixel(large.ClientWidth - 1, 5) == FormColour(); }));
    const Screenshot wide = window.Capture();
    for (int x = LayoutExtent().Width + 1; x < large.ClientWidth; x += 23)
        for (int y = 0; y < large.ClientHeight; y += 19)
            ASSERT_EQ(wide.At(x, y), FormColour()) << "right of the controls, at " << x << "," << y;
    for (int y = LayoutExtent().Height + 1; y < large.ClientHeight; y += 7)
        for (int x = 0; x < large.ClientWidth; x += 13)
            ASSERT_EQ(wide.At(x, y), FormColour()) << "below the controls, at " << x << "," << y;
}

// Every way of closing, in every state it can be used in, ends the program with exit code 0.
enum class State { Ready, Testing, Graded };
enum class Way { AltF4, PostedClose, SystemMenuClose, WindowManagerClose, ExitButton };

struct CloseCase {
    State In;
    Way By;
};

const char* const stateNames[] = {"Ready", "Testing", "Graded"};
const char* const wayNames[] = {"AltF4", "PostedWmClose", "PostedScClose", "WmDeleteWindow",
                                "ExitButton"};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << stateNames[static_cast<int>(c.In)] << " " << wayNames[static_cast<int>(c.By)];
}

std::string Named(const testing::TestParamInfo<CloseCase>& info)
{
    return std::string(stateNames[static_cast<int>(info.param.In)]) +
           wayNames[static_cast<int>(info.param.By)];
}

class WineWindowClose : public WineWindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(WineWindowClose, EndsWithExitCode0)
{
    const auto [state, way] = GetParam();
    if (state != State::Ready) {
        ASSERT_TRUE(ClickStart());
    }
    if (state == State::Graded) {
        ASSERT_TRUE(PlayToTheGradeFast());
    }
    ASSERT_TRUE(window.Program().Running());
    switch (way) {
    case Way::AltF4:
        window.ClickTitleBar();
        window.X().Chord({"Alt_L"}, "F4");
        break;
    case Way::PostedClose: window.PostClose(); break;
    case Way::SystemMenuClose: window.PostSystemClose(); break;
    case Way::WindowManagerClose: window.X().RequestClose(window.Window()); break;
    case Way::ExitButton: ClickOn(Button1); break;
    }
    EXPECT_EQ(window.Program().WaitForExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryState, WineWindowClose,
                         testing::Values(CloseCase{State::Ready, Way::AltF4},
                                         CloseCase{State::Ready, Way::PostedClose},
                                         CloseCase{State::Ready, Way::SystemMenuClose},
                                         CloseCase{State::Ready, Way::WindowManagerClose},
                                         CloseCase{State::Testing, Way::AltF4},
                                         CloseCase{State::Testing, Way::PostedClose},
                                         CloseCase{State::Testing, Way::SystemMenuClose},
                                         CloseCase{State::Testing, Way::WindowManagerClose},
                                         CloseCase{State::Graded, Way::AltF4},
                                         CloseCase{State::Graded, Way::PostedClose},
                                         CloseCase{State::Graded, Way::SystemMenuClose},
                                         CloseCase{State::Graded, Way::WindowManagerClose},
                                         CloseCase{State::Graded, Way::ExitButton}),
                         Named);

} // namespace
