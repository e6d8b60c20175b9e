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

namespace {

std::vector<HWND> liveRegionChanges;

void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        liveRegionChanges.push_back(window);
}

bool SystemHasNotifications()
{
    const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
    return automation && GetProcAddress(automation, "UiaRaiseNotificationEvent");
}

} // namespace

// The notification label is a live region, and each caption that is not empty is news, wherever
// the focus is. Where the system has UI Automation's notifications (Windows 10 1709 on) the news
// goes as one of them, which cannot be heard in-process.
TEST_F(AccessibilityTest, NotificationLabelAnnouncesEachCaption)
{
    auto& label = form->Add<TLabel>();
    label.PresentAsNotification();
    EXPECT_EQ(AnnotationsOf(Handle(&label)).LiveSetting, 1); // polite
    if (SystemHasNotifications())
        GTEST_SKIP() << "the news goes as a UI Automation notification";
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        Heard, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    liveRegionChanges.clear();
    label.SetCaption("");
    Pump();
    EXPECT_TRUE(liveRegionChanges.empty());
    label.SetCaption("Ваша оценка - 4");
    Pump();
    EXPECT_EQ(liveRegionChanges, std::vector<HWND>{Handle(&label)});
    UnhookWinEvent(hook);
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
