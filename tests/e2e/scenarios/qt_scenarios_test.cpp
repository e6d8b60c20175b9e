// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_window.h"
#include "scenario.h"

// What a person does with the Qt program's window, the same on X and on Wayland.
namespace {

class QtScenario : public Scenario {
protected:
    QtScenario() : Scenario(StartQtWindow()), qt(static_cast<QtWindow&>(*program)) {}

    QtWindow& qt;
};

} // namespace

// Keys sent at full speed behind a slow one: with a long text in Y, Ctrl+A, then "1" twice,
// Shift+Tab and Space. The "1" that replaces the long text takes a while, and the second "1",
// pressed again straight after its release, waits meanwhile: it is a keystroke of its own, so
// every answer is "11", which is never right, and the gauge stays empty.
TEST_F(QtScenario, AQuickSecondKeystrokeBehindASlowKeyIsTyped)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    qt.OfferLongText();
    ASSERT_TRUE(ClickStart());
    for (int answer = 0; answer < 16; ++answer) {
        ASSERT_TRUE(qt.PasteLongText()) << "Y did not paste for answer " << answer + 1;
        program->Key("a", false, true);
        program->Type("11");
        program->Key("Tab", true); // back to Answer
        program->Key("space");
    }
    ASSERT_TRUE(program->GradeComes(0)) << "no grade after sixteen answers";
    const ExpectedControl gauge = ExpectedLayout("")[Gauge1];
    EXPECT_EQ(program->Pixel(gauge.Left + 4, gauge.Top + 8), (Rgb8{255, 255, 255}))
        << "an answer was judged right";
}
