// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_rules.h"
#include "expected_layout.h"
#include "program_session.h"
#include "qt_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The real program in a real X server, used from outside as a person would.
namespace {

using namespace screen_colours;

// The controls' places, in the window's client pixels.
const ExpectedControls layout = ExpectedLayout("");
const ExpectedControl& image = layout[Image1];
const ExpectedControl &edit1 = layout[Edit1], &edit2 = layout[Edit2], &edit3 = layout[Edit3],
                      &edit4 = layout[Edit4], &edit5 = layout[Edit5];
const int startX = layout[BitBtn1].CentreX(), startY = layout[BitBtn1].CentreY();
const int answerX = layout[BitBtn2].CentreX(), answerY = layout[BitBtn2].CentreY();
const int exitX = layout[Button1].CentreX(), exitY = layout[Button1].CentreY();

// The program's window in its own X server, as the scenarios drive it. With no window manager,
// the window is active once given the X input focus.
class X11Window : public QtWindow {
public:
    explicit X11Window(const std::vector<std::string>& environment = {}) : session(environment) {}

    bool Started() override { return session.Started(); }
    const ExpectedVariant& Variant() const override { return session.Variant(); }
    testing::AssertionResult TakeTheKeyboard() override
    {
        session.X().Focus(session.Window());
        return FocusFrameInX1();
    }
    void Key(const std::string& keysym, bool shift, bool control) override
    {
        session.X().Key(keysym, shift, control);
    }
    void Chord(const std::vector<std::string>& held, const std::string& keysym) override
    {
        session.X().Chord(held, keysym);
    }
    void Type(const std::string& text) override { session.X().Type(text); }
    void Click(ControlId control) override
    {
        session.X().Click(session.Window(), layout[control].CentreX(), layout[control].CentreY());
    }
    testing::AssertionResult LeaveAndComeBack() override
    {
        session.X().OpenOtherWindow();
        if (!WaitUntil([&] { return Focused().empty(); }))
            return testing::AssertionFailure() << "the window stayed active";
        session.X().Focus(session.Window());
        return testing::AssertionSuccess();
    }
    bool ActiveOnceShown() const override { return false; }
    bool SeesInactivityWithoutFocus() const override { return false; }
    testing::AssertionResult RequestClose() override
    {
        session.X().RequestClose(session.Window());
        return testing::AssertionSuccess();
    }
    bool Running() override { return session.Program().Running(); }
    std::optional<int> WaitForExit() override { return session.Program().WaitForExit(); }
    void OfferLongText() override
    {
        while (longText_.size() < (4u << 20))
            longText_ += "10 ";
        session.X().OwnClipboard();
    }
    testing::AssertionResult PasteLongText() override
    {
        session.X().Key("v", false, true);
        return testing::AssertionResult(session.X().ServeClipboard(longText_));
    }
    Screen Now() override
    {
        int width = 0, height = 0;
        std::vector<Rgb8> pixels = session.X().Grab(session.Window(), width, height);
        return Screen(std::move(pixels), width);
    }

    ProgramSession session;

private:
    std::string longText_;
};

class RealWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Started())
            << "no painted window titled " << session.Variant().WindowCaption;
        // With no window manager the window is not active yet: no field shows the focus.
        unfocusedFrame_ = session.X().Pixel(session.Window(), edit2.Left, edit2.Top + 10);
    }

    Rgb8 FormColor() const { return program.FormColour(); }
    bool GradeShown() { return program.GradeShownOn(program.Now()); }

    // Whether the field's frame shows the focus, drawn in the desktop's highlight colour where it
    // is otherwise a darker shade of the window's colour, whatever colour a variant's window has,
    // with the client area scrolled down so far.
    bool FocusShown(const ExpectedControl& field, int scrolledDown = 0)
    {
        return session.X().Pixel(session.Window(), field.Left, field.Top + 10 - scrolledDown) !=
               unfocusedFrame_;
    }

    // Whether the field shows a selection: its text is black on white, a selection coloured.
    bool SelectionShown(const ExpectedControl& field)
    {
        for (int y = field.Top + 4; y < field.Top + 17; ++y)
            for (int x = field.Left + 3; x < field.Left + field.Width - 3; ++x) {
                const Rgb8 pixel = session.X().Pixel(session.Window(), x, y);
                if (pixel.Red != pixel.Green || pixel.Green != pixel.Blue)
                    return true;
            }
        return false;
    }

    // Gives the window the keyboard, as a click into it would, and waits for X1's caret.
    bool TakeTheKeyboard()
    {
        session.X().Focus(session.Window());
        return WaitUntil([&] { return FocusShown(edit1); });
    }

    // Clicks Start and waits for the Answer button to appear over the window's colour.
    bool ClickStart()
    {
        XClient& x = session.X();
        x.Click(session.Window(), startX, startY);
        return WaitUntil(
            [&] { return x.Pixel(session.Window(), answerX, answerY) != FormColor(); });
    }

    // Types "1" into the answer field and clicks Answer, count times. Each click is handled
    // after the keys sent before it, in the order they were sent, so nothing waits in between.
    void AnswerOnes(int count)
    {
        for (int answer = 0; answer < count; ++answer) {
            session.X().Type("1");
            session.X().Click(session.Window(), answerX, answerY);
        }
    }

    X11Window program;
    ProgramSession& session = program.session;

private:
    Rgb8 unfocusedFrame_;
};

} // namespace

std::unique_ptr<QtWindow> StartQtWindow()
{
    return std::make_unique<X11Window>();
}

// Gone from the screen, the window is gone for the program too.
TEST_F(RealWindow, DestroyedByAnotherClientEndsAsACloseDoes)
{
    session.X().DestroyWindow(session.Window());
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

// A student at the keyboard with nothing to do: the window shrunk to a pixel and back, then
// every key of the keyboard in the middle of a test. The program stays up and closes cleanly.
TEST_F(RealWindow, SurvivesEveryKeyAndAOnePixelWindow)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    x.Resize(window, 1, 1);
    x.Resize(window, LayoutExtent().Width, LayoutExtent().Height);
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    x.PressEveryKey();
    x.Key("Escape"); // closes a context menu the menu key may have opened
    ASSERT_TRUE(WaitUntil([&] {
        return x.Pixel(window, image.Left + 300, image.Top + 210) == Silver;
    })) << "the window no longer shows its picture";
    EXPECT_TRUE(session.Program().Running());
    x.RequestClose(window);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

// A megabyte pasted through the X clipboard into every edit box, then submitted as an answer;
// the test then goes on to the grade, and the program leaves with exit code 0.
TEST_F(RealWindow, SurvivesAMegabytePasteIntoEveryField)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    std::string megabyte;
    while (megabyte.size() < (1u << 20))
        megabyte += "Ж1 ";
    // Edit1..Edit6, each clicked near its right end and pasted into; the paste has happened
    // once the program has fetched the text from the clipboard.
    x.OwnClipboard();
    for (ControlId id : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
        const ExpectedControl& field = layout[id];
        x.Click(window, field.Right() - 4, field.Top + 10);
        x.Key("v", false, true);
        ASSERT_TRUE(x.ServeClipboard(megabyte)) << field.Name << " did not paste";
    }
    x.Click(window, answerX, answerY); // submits the megabyte in Edit5
    AnswerOnes(15);
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(); })) << "no grade after sixteen answers";
    x.Click(window, exitX, exitY);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

// A full answer box says so as the desktop's boxes do: a key typed into it types nothing and
// rings the bell, and a key that fits rings none.
TEST_F(RealWindow, AKeyIntoAFullAnswerBoxRingsTheBell)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    BellCounter bells(session.Display());
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    std::string twice;
    while (twice.size() < 2u * EditCapacity)
        twice += "10 ";
    x.OwnClipboard();
    x.Key("v", false, true);
    ASSERT_TRUE(x.ServeClipboard(twice)) << "Y did not paste";
    x.Key("Home");
    x.Type("1");
    EXPECT_TRUE(WaitUntil([&] { return bells.Rung() >= 1; }, 5s))
        << "a key into the full box rang no bell";
    x.Key("Delete");
    x.Type("1");
    x.Type("1");
    EXPECT_TRUE(WaitUntil([&] { return bells.Rung() >= 2; }, 5s))
        << "a key into the box full again rang no bell";
    EXPECT_EQ(bells.Rung(), 2) << "a key that fits rang the bell";
    x.Click(window, answerX, answerY);
}

// The keypad's Enter is an Enter: it presses Start, each answer and Exit, with NumLock on and off.
TEST_F(RealWindow, KeypadEnterPressesTheFocusedButton)
{
    XClient& x = session.X();
    ASSERT_TRUE(TakeTheKeyboard()) << "the window did not take the keyboard";
    for (int tab = 0; tab < 4; ++tab)
        x.Key("Tab");
    x.Key("KP_Enter"); // Start
    ASSERT_TRUE(WaitUntil([&] {
        return x.Pixel(session.Window(), answerX, answerY) != FormColor();
    })) << "keypad Enter did not press Start";
    for (int answer = 0; answer < 16; ++answer) {
        x.Key("Num_Lock");
        x.Type("1");
        x.Key("Tab", true); // back to Answer
        x.Key("KP_Enter");
    }
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(); })) << "no grade after sixteen answers";
    for (int tab = 0; tab < 5; ++tab) // into Edit1, then on to Exit
        x.Key("Tab");
    x.Key("KP_Enter");
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

// In a window smaller than the layout, the keys an edit box does not use leave X3 in view, and
// what is typed next shows in it; had they scrolled, PageUp would have taken it out of view.
TEST_F(RealWindow, SmallWindowKeepsTheFocusedFieldInView)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    // X1's caption, aqua, lies 24 pixels above the fields and tells how far down the client
    // area is scrolled.
    const ExpectedControl& caption = layout[Label1];
    const auto scrolledDown = [&]() -> std::optional<int> {
        for (int y = 0; y < 170; ++y)
            if (x.Pixel(window, caption.Left + 9, y) == ToRgb8(*caption.Background))
                return caption.Top - y;
        return std::nullopt;
    };
    // The columns of X3 where its text or caret darkens the white.
    const auto darkColumns = [&](int scrolled) {
        int dark = 0;
        for (int px = edit3.Left + 3; px < edit3.Left + edit3.Width - 3; ++px)
            for (int y = edit3.Top + 4; y < edit3.Top + 17; ++y)
                if (x.Pixel(window, px, y - scrolled).Red < 100) {
                    ++dark;
                    break;
                }
        return dark;
    };
    x.Resize(window, 240, 170);
    // The grey grooves of both scroll bars: the program has laid out the smaller window. Focus
    // that came first would be scrolled into view in the larger one.
    const Rgb8 groove{230, 230, 230};
    ASSERT_TRUE(WaitUntil([&] {
        return x.Pixel(window, 152, 165) == groove && x.Pixel(window, 233, 120) == groove;
    })) << "no scroll bars in the small window";
    x.Focus(window);
    std::optional<int> scrolled;
    ASSERT_TRUE(WaitUntil([&] {
        scrolled = scrolledDown();
        return scrolled && FocusShown(edit1, *scrolled);
    })) << "the window did not take the keyboard";
    x.Key("Tab");
    x.Key("Tab"); // X3, scrolled into view
    for (const char* key : {"Down", "Next", "Up", "Prior"})
        x.Key(key);
    x.Type("0000");
    EXPECT_TRUE(WaitUntil([&] {
        scrolled = scrolledDown();
        return scrolled && darkColumns(*scrolled) >= 5 && FocusShown(edit3, *scrolled);
    })) << "X3 is out of view, or does not show what was typed";
}

// Another window takes the activation: X4's selection stops showing, and is back when the window
// is active again.
TEST_F(RealWindow, InactiveWindowShowsNoSelection)
{
    XClient& x = session.X();
    ASSERT_TRUE(TakeTheKeyboard()) << "the window did not take the keyboard";
    for (int tab = 0; tab < 3; ++tab)
        x.Key("Tab");
    x.Type("1010");
    x.Key("Home", true); // selects the text from the keyboard
    ASSERT_TRUE(WaitUntil([&] { return SelectionShown(edit4); })) << "no selection in X4";
    x.OpenOtherWindow();
    ASSERT_TRUE(WaitUntil([&] { return !FocusShown(edit4); })) << "the window stayed active";
    EXPECT_TRUE(WaitUntil([&] { return !SelectionShown(edit4); }, 5s))
        << "the selection of an inactive window still shows";
    x.Focus(session.Window());
    EXPECT_TRUE(WaitUntil([&] { return SelectionShown(edit4); }));
}

// Clicks into the window while another one is active, handled before the activation they ask
// for: Start selects what was typed into Y, and the sixteenth answer leaves no control focused,
// so that the window gives the focus to X1 once it is active, not to Y.
TEST_F(RealWindow, ClicksWhileAnotherWindowIsActive)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    x.Click(window, edit5.Left + 20, edit5.Top + 10);
    ASSERT_TRUE(WaitUntil([&] { return FocusShown(edit5); })) << "Y did not take the keyboard";
    x.Type("1x");
    x.OpenOtherWindow();
    ASSERT_TRUE(WaitUntil([&] { return !FocusShown(edit5); })) << "the window stayed active";
    x.ClickBeforeActivation(window, startX, startY);
    ASSERT_TRUE(WaitUntil([&] { return FocusShown(edit5); })) << "Y has not the focus";
    EXPECT_TRUE(WaitUntil([&] { return SelectionShown(edit5); }, 5s))
        << "the answer typed before Start is not selected";

    AnswerOnes(15);
    // While a click on Answer is handled the button holds the focus for a moment, and Y looks
    // then as it does in an inactive window, on the screen for as long as the program takes to
    // paint again. The sixteenth answer is pasted: the program asks for it only once it has
    // handled every click before, and whatever it paints from then on shows Y's focus until
    // the window is no longer active.
    x.OwnClipboard();
    x.Key("v", false, true);
    ASSERT_TRUE(x.ServeClipboard("1")) << "Y did not paste";
    ASSERT_TRUE(WaitUntil([&] { return FocusShown(edit5); })) << "Y has not the focus";
    x.OpenOtherWindow();
    ASSERT_TRUE(WaitUntil([&] { return !FocusShown(edit5); })) << "the window stayed active";
    x.ClickBeforeActivation(window, answerX, answerY);
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(); })) << "no grade after sixteen answers";
    ASSERT_TRUE(WaitUntil([&] { return FocusShown(edit1) || FocusShown(edit5); }));
    EXPECT_TRUE(FocusShown(edit1));
    EXPECT_FALSE(FocusShown(edit5));
}

// The title older window managers read is the caption too, whatever the locale.
TEST(RealWindowUnderTheCLocale, LegacyTitleIsTheCaption)
{
    ProgramSession session({"LANG=C"});
    ASSERT_TRUE(session.Started());
    EXPECT_EQ(session.X().LegacyTitle(session.Window()), session.Variant().WindowCaption);
    EXPECT_EQ(session.X().Title(session.Window()), session.Variant().WindowCaption);
    session.X().RequestClose(session.Window());
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}
