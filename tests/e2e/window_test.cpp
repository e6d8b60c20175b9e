// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_session.h"

#include <gtest/gtest.h>

// The real program in a real X server, used from outside as a person would.
namespace {

const Rgb8 silver{192, 192, 192};
const Rgb8 black{0, 0, 0};
const Rgb8 white{255, 255, 255};

// Centres of the controls, in the window's client pixels.
const int startX = 448 + 37, startY = 312 + 12;
const int answerX = 352 + 37, answerY = 312 + 12;
const int exitX = 448 + 37, exitY = 24 + 12;

Rgb8 FormColor(const ProgramSession& session)
{
    const Rgb rgb = session.Variant().Color;
    return {rgb.Red, rgb.Green, rgb.Blue};
}

// The grade stands in maroon letters at the top left, and Exit has appeared over the window's
// colour.
bool GradeShown(ProgramSession& session)
{
    XClient& x = session.X();
    if (x.Pixel(session.Window(), exitX, exitY) == FormColor(session))
        return false;
    for (int y = 10; y < 30; y += 4)
        for (int px = 8; px < 200; ++px)
            if (x.Pixel(session.Window(), px, y) == Rgb8{128, 0, 0})
                return true;
    return false;
}

class RealWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Started())
            << "no painted window titled " << session.Variant().WindowCaption;
    }

    // Clicks Start and waits for the Answer button to appear over the window's colour.
    bool ClickStart()
    {
        XClient& x = session.X();
        x.Click(session.Window(), startX, startY);
        return WaitUntil(
            [&] { return x.Pixel(session.Window(), answerX, answerY) != FormColor(session); });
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

    ProgramSession session;
};

} // namespace

TEST_F(RealWindow, ShowsTheVariantsWindowAndClosesOnRequest)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    EXPECT_EQ(x.Pixel(window, 370, 5), FormColor(session));
    EXPECT_EQ(x.Pixel(window, 359, 100), FormColor(session)); // the strip right of the picture
    EXPECT_EQ(x.Pixel(window, 300, 250), silver);
    EXPECT_EQ(x.Pixel(window, 68, 100), black);                       // G1's border
    EXPECT_EQ(x.Pixel(window, 80, 95), (Rgb8{255, 255, 0}));          // G1's yellow fill
    EXPECT_EQ(x.Pixel(window, 368, 152), black);                      // the gauge's ring
    EXPECT_EQ(x.Pixel(window, 372, 166), white);                      // and its empty inside
    EXPECT_EQ(x.Pixel(window, answerX, answerY), FormColor(session)); // Answer is hidden
    EXPECT_EQ(x.Pixel(window, exitX, exitY), FormColor(session));     // and so is Exit

    x.RequestClose(window);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

TEST_F(RealWindow, WholeTestWithTheMouseThenExit)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    AnswerOnes(16);
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(session); })) << "no grade after sixteen answers";
    EXPECT_TRUE(session.Program().Running());
    x.Click(window, exitX, exitY);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

TEST_F(RealWindow, WholeTestWithTheKeyboardAlone)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    // Edit1's frame shows the focus once the window has taken the keyboard.
    const Rgb8 unfocusedFrame = x.Pixel(window, 72, 322);
    x.Focus(window);
    ASSERT_TRUE(WaitUntil([&] { return x.Pixel(window, 72, 322) != unfocusedFrame; }))
        << "the window did not take the keyboard";
    for (int tab = 0; tab < 4; ++tab)
        x.Key("Tab");
    x.Key("space"); // Start
    for (int answer = 0; answer < 16; ++answer) {
        x.Type("0");
        x.Key("Tab", true); // back to Answer
        x.Key(answer % 2 ? "Return" : "space");
    }
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(session); })) << "no grade after sixteen answers";
    // No control has the focus now: Tab enters Edit1, four more reach Exit past the disabled
    // buttons.
    for (int tab = 0; tab < 5; ++tab)
        x.Key("Tab");
    x.Key("Escape");
    EXPECT_TRUE(session.Program().Running());
    x.Key("Return");
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

TEST_F(RealWindow, ClosedInTheMiddleOfATest)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    AnswerOnes(3);
    x.RequestClose(window);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}

// A student at the keyboard with nothing to do: the window shrunk to a pixel and back, then
// every key of the keyboard in the middle of a test. The program stays up and closes cleanly.
TEST_F(RealWindow, SurvivesEveryKeyAndAOnePixelWindow)
{
    XClient& x = session.X();
    const XWindowId window = session.Window();
    x.Resize(window, 1, 1);
    x.Resize(window, 585, 337);
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    x.PressEveryKey();
    x.Key("Escape"); // closes a context menu the menu key may have opened
    ASSERT_TRUE(WaitUntil([&] { return x.Pixel(window, 300, 250) == silver; }))
        << "the window no longer shows its picture";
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
    // Left, top and width of Edit1..Edit6, each clicked near its right end and pasted into;
    // the paste has happened once the program has fetched the text from the clipboard.
    const int fields[][3] = {{72, 312, 33},  {112, 312, 33}, {152, 312, 33},
                             {192, 312, 33}, {288, 312, 41}, {464, 240, 25}};
    for (const auto& [left, top, width] : fields) {
        x.Click(window, left + width - 4, top + 10);
        x.Key("v", false, true);
        ASSERT_TRUE(x.ServeClipboard(megabyte))
            << "the field at " << left << "," << top << " did not paste";
    }
    x.Click(window, answerX, answerY); // submits the megabyte in Edit5
    AnswerOnes(15);
    ASSERT_TRUE(WaitUntil([&] { return GradeShown(session); })) << "no grade after sixteen answers";
    x.Click(window, exitX, exitY);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}
