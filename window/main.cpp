// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "fonts.h"
#include "form1.h"
#include "form1_layout.h"

#include <string>

// Sets the application's language and font before the form builds its controls, then returns the
// result of Run.
int main()
{
    TApplication application("gatedrill-" + std::to_string(BuiltVariant.Number));
    application.UseLanguage(Language::Russian);
    application.UseFont(SansFont(WindowFontPixelSize));
    TForm1 Form1;
    Form1.Show();
    return application.Run();
}
