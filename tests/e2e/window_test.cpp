#include "program_session.h"

#include <gtest/gtest.h>

// The real program in a real X server: its window as a person sees it, and closing it.
TEST(RealWindow, ShowsTheVariantsWindowAndClosesOnRequest)
{
    ProgramSession session;
    ASSERT_TRUE(session.Started())
        << "no painted window titled " << session.Variant().WindowCaption;
    XClient& x = session.X();
    const XWindowId window = session.Window();
    const Rgb form{session.Variant().Color};
    const Rgb8 formColor{form.Red, form.Green, form.Blue};

    EXPECT_EQ(x.Pixel(window, 370, 5), formColor);
    EXPECT_EQ(x.Pixel(window, 359, 100), formColor); // the strip right of the picture
    EXPECT_EQ(x.Pixel(window, 300, 250), (Rgb8{192, 192, 192}));
    EXPECT_EQ(x.Pixel(window, 68, 100), (Rgb8{0, 0, 0}));        // G1's border
    EXPECT_EQ(x.Pixel(window, 80, 95), (Rgb8{255, 255, 0}));     // G1's yellow fill
    EXPECT_EQ(x.Pixel(window, 368, 152), (Rgb8{0, 0, 0}));       // the gauge's ring
    EXPECT_EQ(x.Pixel(window, 372, 166), (Rgb8{255, 255, 255})); // and its empty inside

    x.RequestClose(window);
    EXPECT_EQ(session.Program().WaitForExit(), 0);
}
