// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What fontconfig would meet under a person's own font folders that it must be turned away from,
// each given as fontconfig spells it: the font folder's path (given as fontconfig spells it) with
// a slash and a name for each step. Like fontconfig, the walk follows links and passes over
// names that begin with a dot. The folders in alreadySeen (the system's, whose caches the system
// keeps up to date) count as reached, and are not walked.
struct FontFolderWalk {
    // The folders that fontconfig would enter although it has been in them already, through a
    // symbolic link: a link to a folder above it, which fontconfig goes round and round until the
    // path is too long, scanning each time (thousands of folders), or a second way into a folder
    // that it reaches anyway, or into one that the system's font folders lie in (a link to /usr),
    // which it would scan whole at every start, writing no cache, to find the system's fonts
    // again among everything else. An own folder itself may be one of these.
    std::vector<std::string> ReachedAgain;
    // The folders that hold a file that is not a regular file (a FIFO, a device, a socket, or a
    // link to one), which fontconfig would open and read as a font: a FIFO or a device holds it
    // for ever. Fontconfig is to scan none of them, but is to be given what else they hold: their
    // regular files, and their subfolders (but for those that are held back themselves).
    struct HeldBackFolder {
        std::string Folder;
        std::vector<std::string> Files, Subfolders;
        friend bool operator==(const HeldBackFolder&, const HeldBackFolder&) = default;
    };
    std::vector<HeldBackFolder> HeldBack;
};
FontFolderWalk WalkFontFolders(const std::vector<std::string>& ownFolders,
                               const std::vector<std::string>& alreadySeen);
