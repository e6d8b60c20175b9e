// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The folders under a person's own font folders that fontconfig would enter although it has been
// in them already, through a symbolic link: a link to a folder above it, which fontconfig goes
// round and round until the path is too long, scanning each time (thousands of folders), or a
// second way into a folder that it reaches anyway. Each is given as fontconfig spells it, the
// font folder's path (given as fontconfig spells it) with a slash and a name for each step, so
// that fontconfig can be told to turn it away. Like fontconfig, the walk follows links and
// passes over names that begin with a dot. The folders in alreadySeen (the system's, whose
// caches the system keeps up to date) count as reached, and are not walked.
std::vector<std::string> FontFoldersReachedAgain(const std::vector<std::string>& ownFolders,
                                                 const std::vector<std::string>& alreadySeen);
