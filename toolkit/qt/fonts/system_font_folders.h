// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The font folders that packages add to the system's fontconfig configuration in the files of
// its conf.d folder (TeX Live's fonts, for one), as the <dir> elements of a configuration of the
// program's own. They are written as they stand there, with the prefix and salt that fontconfig
// reads, so that fontconfig finds the same folder and the same cache; only a folder relative to
// the file is made whole. Of the files, only those are read that fontconfig reads
// ([0-9]*.conf), and of them only these elements.
std::string SystemFontFolderElements(const std::string& confDFolder);
