// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's tests on the Win32 backend begin alike: the window made, shown and active, as the
// program opens it; and they end alike, the window destroyed and what that left queued handled,
// so that nothing of one test reaches the next.

#include "form1.h"
#include "win32/native.h"
#include "win32_input.h"

#include <gtest/gtest.h>

#include <memory>

class ShownForm : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->Show();
        ASSERT_TRUE(Activate(Handle(form.get())));
    }
    void TearDown() override
    {
        form.reset();
        Pump();
    }

    std::unique_ptr<TForm1> form;
};
