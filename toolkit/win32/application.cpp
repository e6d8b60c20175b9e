// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "win32_form.h"

#include <commctrl.h>

// The program's name is not set anywhere: Windows groups and names its windows by the program's
// file, and the installer's shortcuts find them by it.
class TApplication::Backend {
public:
    Backend()
    {
        // The controls' common library loaded before any window of its classes is made, so that
        // they are its version 6 ones, which the manifest asks for.
        const INITCOMMONCONTROLSEX classes{.dwSize = sizeof classes, .dwICC = ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
    }
};

TApplication::TApplication(const std::string&) : backend_(std::make_unique<Backend>()) {}

TApplication::~TApplication() = default;

// The system's own texts (an edit box's context menu, the system menu) in the language, where
// Windows has it installed.
void TApplication::UseLanguage(Language language)
{
    if (language == Language::Russian)
        SetThreadUILanguage(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA));
}

void TApplication::UseFont(const FontSpec& font)
{
    UseDefaultFont(font);
}

// A closed main window posts the quit message; one that another program posts ends the loop as
// well, but its code is that program's, not the program's own end, which is always a normal one.
int TApplication::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        HandleMessage(message);
    return 0;
}
