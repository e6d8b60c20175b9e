// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fontconfig's set-up for a program whose every face is asked for by name. Reading the
// system's whole rule set costs more than anything else at start and makes every face dearer
// to find, so the program brings the few rules that matter to it; a person who has set up
// fontconfig for themselves gets exactly what they set up.

#include "fonts/font_folder_loops.h"

#include <fontconfig/fontconfig.h>

#include <functional>
#include <string>

// Whether the person running the program chose a fontconfig set-up of their own: through its
// environment variables, a configuration in their home folder, or the machine's local.conf.
// getEnvironment gives a variable's value or nullptr; exists tells whether a path exists.
bool UserChoseFontconfigSetup(const std::function<const char*(const char*)>& getEnvironment,
                              const std::function<bool(const std::string&)>& exists);

// The program's own configuration: every font folder of the system's, those that the files in
// confDFolder add among them (typed text in any script still finds a face), and the person's
// own; the rules the system's defaults amount to for this program. Under it, fontconfig reads
// the caches that are there and writes none, does not follow a link into a font folder it
// has been in, and opens no file of the person's folders that is not a regular file: a folder
// that holds one is not scanned, and what else it holds is given to fontconfig one by one.
std::string OwnFontconfigConfiguration(const std::string& confDFolder, const FontFolderWalk& walk);

// The person's own font folders, walked.
FontFolderWalk OwnFontFolderWalk();

// Whether the configuration file that FONTCONFIG_FILE names, found where fontconfig looks for
// it, is one that fontconfig could not read to its end: neither a regular file nor a folder (a
// FIFO, on which it would wait for ever, or a device such as /dev/zero, which has no end).
bool FontconfigFileUnreadable(const std::function<const char*(const char*)>& getEnvironment);

// The program's own configuration loaded, with the held-back folders' fonts and subfolders
// given one by one; nullptr where it does not load. The caller owns it.
FcConfig* OwnFontconfig(const std::string& confDFolder);

// Before anything asks fontconfig for a face: unless the person chose otherwise, and could have
// their choice read, makes the program's own configuration, with the system's conf.d,
// fontconfig's current one.
void SetUpFontconfig();
