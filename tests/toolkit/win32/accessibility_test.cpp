// SPDX-License-Identifier: GPL-3.0-or-later
#include "annotations.h"
#include "controls.h"
#include "form.h"
#include "win32/native.h"
#include "win32_input.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <vector>

// What the controls tell screen readers beyond what the system knows of their windows, as the
// system's annotation service is told it.
class AccessibilityTest : public testing::Test {
protected:
    void SetUp() override { form = std::make_unique<TForm>(Size{300, 200}); }

    std::unique_ptr<TForm> form;
};

// An edit box's name is the one given, not the text of a label before it, as Windows would take
// it otherwise; its description is what is said beyond.
TEST_F(AccessibilityTest, NamesAndDescriptionsAreTheOnesGiven)
{
    auto& label = form->Add<TLabel>();
    label.SetCaption("Осталось вопросов");
    auto& edit = form->Add<TEdit>();
    edit.SetAccessibleName("Y");
    edit.SetAccessibleDescription("X1 1, X2 0");
    const Annotations annotations = AnnotationsOf(Handle(&edit));
    EXPECT_EQ(annotations.Name, L"Y");
    EXPECT_EQ(annotations.Description, L"X1 1, X2 0");
    EXPECT_EQ(edit.AccessibleName(), "Y");
    EXPECT_EQ(edit.AccessibleDescription(), "X1 1, X2 0");
    edit.SetAccessibleDescription("Ваша оценка - 5");
    EXPECT_EQ(AnnotationsOf(Handle(&edit)).Description, L"Ваша оценка - 5");
    // The label, the system's own, is left to the system.
    EXPECT_FALSE(AnnotationsOf(Handle(&label)).Name);
}

TEST_F(AccessibilityTest, PictureIsAGraphicAndGaugeAProgressBarWithItsValue)
{
    auto& image = form->Add<TImage>();
    image.SetAccessibleName("Схема");
    EXPECT_EQ(AnnotationsOf(Handle(&image)).Role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(AnnotationsOf(Handle(&image)).Name, L"Схема");
    auto& gauge = form->Add<TGauge>();
    EXPECT_EQ(AnnotationsOf(Handle(&gauge)).Role, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(AnnotationsOf(Handle(&gauge)).Value, L"0%");
    gauge.AddProgress(19);
    EXPECT_EQ(AnnotationsOf(Handle(&gauge)).Value, L"19%");
    EXPECT_EQ(WindowText(Handle(&gauge)), L"19%");
}

// Nothing is told the annotation service while no screen reader asks: the first request for the
// accessible object of the form or of any control (WM_GETOBJECT) has every control's annotations
// given before the system answers it, the first control asked about among them; later changes
// and controls are given as they come.
TEST(AnnotationTimeTest, AnnotationsAreGivenAtTheFirstRequestAndNotBefore)
{
    enum Asked { Form, Edit, Picture, Gauge, Label };
    for (const Asked asked : {Form, Edit, Picture, Gauge, Label}) {
        SCOPED_TRACE(testing::Message() << "asked first: " << asked);
        TForm form({300, 200});
        auto& label = form.Add<TLabel>();
        label.PresentAsNotification();
        auto& edit = form.Add<TEdit>();
        edit.SetAccessibleName("Y");
        edit.SetAccessibleDescription("X1 1, X2 0");
        auto& image = form.Add<TImage>();
        image.SetAccessibleName("Схема");
        auto& gauge = form.Add<TGauge>();
        gauge.AddProgress(19);
        form.Show();
        Pump();
        const HWND windows[] = {Handle(&form), Handle(&edit), Handle(&image), Handle(&gauge),
                                Handle(&label)};
        for (const HWND window : windows) {
            const Annotations none = AnnotationsGiven(window);
            EXPECT_FALSE(none.Name || none.Description || none.Value || none.Role ||
                         none.LiveSetting);
        }

        SendMessageW(windows[asked], WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        EXPECT_EQ(AnnotationsGiven(Handle(&edit)).Name, L"Y");
        EXPECT_EQ(AnnotationsGiven(Handle(&edit)).Description, L"X1 1, X2 0");
        EXPECT_EQ(AnnotationsGiven(Handle(&image)).Name, L"Схема");
        EXPECT_EQ(AnnotationsGiven(Handle(&image)).Role, ROLE_SYSTEM_GRAPHIC);
        EXPECT_EQ(AnnotationsGiven(Handle(&gauge)).Role, ROLE_SYSTEM_PROGRESSBAR);
        EXPECT_EQ(AnnotationsGiven(Handle(&gauge)).Value, L"19%");
        EXPECT_EQ(AnnotationsGiven(Handle(&label)).LiveSetting, NotificationLiveSetting());

        edit.SetAccessibleDescription("Ваша оценка - 5");
        EXPECT_EQ(AnnotationsGiven(Handle(&edit)).Description, L"Ваша оценка - 5");
        gauge.AddProgress(6);
        EXPECT_EQ(AnnotationsGiven(Handle(&gauge)).Value, L"25%");
        auto& later = form.Add<TGauge>();
        EXPECT_EQ(AnnotationsGiven(Handle(&later)).Role, ROLE_SYSTEM_PROGRESSBAR);
    }
}

namespace {

// The events the program raised of its own windows' objects, in the order they were raised.
struct Heard {
    DWORD Event;
    HWND Window;
    friend bool operator==(const Heard&, const Heard&) = default;
};
std::vector<Heard> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        heard.push_back({event, window});
}

// Follows the events in this range for as long as it lives, as a screen reader does.
class Listener {
public:
    Listener(DWORD first, DWORD last)
        : hook_(SetWinEventHook(first, last, nullptr, Hear, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT))
    {
        heard.clear();
    }
    ~Listener() { UnhookWinEvent(hook_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool Listening() const { return hook_ != nullptr; }

private:
    HWINEVENTHOOK hook_;
};

} // namespace

// The notification label's news: each caption that is not empty, wherever the focus is, as a
// change of its live region in every case, and where the system has UI Automation's
// notifications (Windows 10 1709 on) as one of them too, which cannot be heard in-process. A
// reader of UI Automation would hear both, so the label is a live region for it only where there
// are no notifications.
TEST_F(AccessibilityTest, NotificationLabelAnnouncesEachCaption)
{
    auto& label = form->Add<TLabel>();
    label.PresentAsNotification();
    EXPECT_EQ(AnnotationsOf(Handle(&label)).LiveSetting, NotificationLiveSetting());
    const Listener listener(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED);
    ASSERT_TRUE(listener.Listening());
    label.SetCaption("");
    Pump();
    EXPECT_TRUE(heard.empty());
    label.SetCaption("Ваша оценка - 4");
    Pump();
    EXPECT_EQ(heard, (std::vector<Heard>{{EVENT_OBJECT_LIVEREGIONCHANGED, Handle(&label)}}));
}

// The news comes once the handler that set the caption has run: after the focus has left the
// button the handler disables, so that a reader that stops speaking as the focus moves has it.
TEST_F(AccessibilityTest, NewsComesAfterTheFocusMoves)
{
    auto& label = form->Add<TLabel>();
    label.PresentAsNotification();
    auto& button = form->Add<TButton>();
    form->Show();
    ASSERT_TRUE(Activate(Handle(form.get())));
    ASSERT_EQ(GetFocus(), Handle(&button));
    const Listener listener(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED);
    ASSERT_TRUE(listener.Listening());
    label.SetCaption("Ваша оценка - 5");
    button.SetEnabled(false);
    Pump();
    std::vector<Heard> told;
    for (const Heard& event : heard)
        if (event.Event == EVENT_OBJECT_FOCUS || event.Event == EVENT_OBJECT_LIVEREGIONCHANGED)
            told.push_back(event);
    EXPECT_EQ(told, (std::vector<Heard>{{EVENT_OBJECT_FOCUS, Handle(form.get())},
                                        {EVENT_OBJECT_LIVEREGIONCHANGED, Handle(&label)}}));
}

// The gauge tells readers each change of its value, and only a change.
TEST_F(AccessibilityTest, GaugeTellsEachChangeOfItsValue)
{
    auto& gauge = form->Add<TGauge>();
    const Listener listener(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE);
    ASSERT_TRUE(listener.Listening());
    gauge.AddProgress(60);
    Pump();
    EXPECT_EQ(heard, (std::vector<Heard>{{EVENT_OBJECT_VALUECHANGE, Handle(&gauge)}}));
    EXPECT_EQ(AnnotationsOf(Handle(&gauge)).Value, L"60%");
    gauge.AddProgress(40);
    gauge.AddProgress(7);
    Pump();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(AnnotationsOf(Handle(&gauge)).Value, L"100%");
}

TEST_F(AccessibilityTest, AnnotationsGoWithTheWindow)
{
    auto& edit = form->Add<TEdit>();
    edit.SetAccessibleName("X1");
    const HWND window = Handle(&edit);
    ASSERT_TRUE(AnnotationsOf(window).Name);
    form.reset();
    EXPECT_FALSE(AnnotationsOf(window).Name);
}
