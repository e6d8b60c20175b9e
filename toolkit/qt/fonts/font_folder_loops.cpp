// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/font_folder_loops.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

struct Entry {
    std::string Name;
    unsigned char Type;
    friend bool operator<(const Entry& a, const Entry& b) { return a.Name < b.Name; }
};

// The names in a folder, but for those that begin with a dot, in fontconfig's order.
std::vector<Entry> Entries(const std::string& folder)
{
    std::vector<Entry> entries;
    const std::unique_ptr<DIR, CloseFolder> listing(opendir(folder.c_str()));
    if (!listing)
        return entries;
    while (const dirent* entry = readdir(listing.get()))
        if (entry->d_name[0] != '.')
            entries.push_back({entry->d_name, entry->d_type});
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

FontFolderWalk WalkFontFolders(const std::vector<std::string>& ownFolders,
                               const std::vector<std::string>& alreadySeen)
{
    // Those reached, and those that the system's font folders lie in (/usr, say), which
    // fontconfig would scan whole, finding the system's fonts again among everything else.
    std::set<FolderId> reached, enclosing;
    struct stat status {};
    // Spelled out rather than with std::filesystem, whose code would be paged in at every start
    // for these few steps up.
    for (const std::string& folder : alreadySeen)
        for (std::string above = folder; above != "/";) {
            const std::size_t slash = above.rfind('/');
            if (slash == std::string::npos)
                break;
            above.erase(slash == 0 ? 1 : slash);
            if (stat(above.c_str(), &status) == 0)
                enclosing.insert({status.st_dev, status.st_ino});
        }
    for (const auto* folders : {&alreadySeen, &ownFolders})
        for (const std::string& folder : *folders)
            if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                reached.insert({status.st_dev, status.st_ino});
    const auto encloses = [&enclosing](const struct stat& folder) {
        return enclosing.contains({folder.st_dev, folder.st_ino});
    };
    FontFolderWalk walk;
    std::deque<std::string> toWalk;
    for (const std::string& folder : ownFolders)
        if (stat(folder.c_str(), &status) == 0 && encloses(status))
            walk.ReachedAgain.push_back(folder);
        else
            toWalk.push_back(folder);
    // Fontconfig goes through its folders in turn, each folder's subfolders after the folders
    // it has already found.
    std::set<std::string> heldBack;
    for (; !toWalk.empty(); toWalk.pop_front()) {
        FontFolderWalk::HeldBackFolder folder{toWalk.front(), {}, {}};
        bool holdsOther = false;
        for (const Entry& entry : Entries(folder.Folder)) {
            std::string path = folder.Folder + '/' + entry.Name;
            // A link that leads nowhere fontconfig fails to open at once.
            if (entry.Type != DT_REG && stat(path.c_str(), &status) != 0)
                continue;
            if (entry.Type == DT_REG || S_ISREG(status.st_mode))
                folder.Files.push_back(std::move(path));
            else if (!S_ISDIR(status.st_mode))
                holdsOther = true;
            else if (!encloses(status) && reached.insert({status.st_dev, status.st_ino}).second) {
                toWalk.push_back(path);
                folder.Subfolders.push_back(std::move(path));
            } else {
                walk.ReachedAgain.push_back(std::move(path));
            }
        }
        if (holdsOther) {
            heldBack.insert(folder.Folder);
            walk.HeldBack.push_back(std::move(folder));
        }
    }
    for (FontFolderWalk::HeldBackFolder& folder : walk.HeldBack)
        std::erase_if(folder.Subfolders,
                      [&](const std::string& subfolder) { return heldBack.contains(subfolder); });
    return walk;
}
