// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fontconfig's set-up for a program whose every face is asked for by name. Reading the
// system's whole rule set costs more than anything else at start and makes every face dearer
// to find, so the program brings the few rules that matter to it; a person who has set up
// fontconfig for themselves gets exactly what they set up.

#include <functional>
#include <string>

// Whether the person running the program chose a fontconfig set-up of their own: through its
// environment variables, a configuration in their home folder, or the machine's local.conf.
// getEnvironment gives a variable's value or nullptr; exists tells whether a path exists.
bool UserChoseFontconfigSetup(const std::function<const char*(const char*)>& getEnvironment,
                              const std::function<bool(const std::string&)>& exists);

// Before anything asks fontconfig for a face: unless the person chose otherwise, makes the
// program's own configuration fontconfig's current one. It holds every font folder of the
// system (typed text in any script still finds a face) and the rules the system defaults
// amount to for this program.
void SetUpFontconfig();
