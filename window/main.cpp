// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "form1.h"

#include <string>

int main()
{
    TApplication application("gatedrill-" + std::to_string(BuiltVariant.Number));
    application.UseLanguage(QLocale::Russian);
    TForm1 Form1;
    Form1.show();
    return application.Run();
}
