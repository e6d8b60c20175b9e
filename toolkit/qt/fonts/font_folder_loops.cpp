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

bool IsFolder(const std::string& path, FolderId& id)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    id = {status.st_dev, status.st_ino};
    return true;
}

// The names in a folder that may be folders, in fontconfig's order.
std::vector<std::string> SubfolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, CloseFolder> entries(opendir(folder.c_str()));
    if (!entries)
        return names;
    while (const dirent* entry = readdir(entries.get()))
        if (entry->d_name[0] != '.' &&
            (entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN))
            names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::string> FontFoldersReachedAgain(const std::vector<std::string>& ownFolders,
                                                 const std::vector<std::string>& alreadySeen)
{
    std::set<FolderId> reached;
    FolderId id;
    for (const auto* folders : {&alreadySeen, &ownFolders})
        for (const std::string& folder : *folders)
            if (IsFolder(folder, id))
                reached.insert(id);
    // Fontconfig goes through its folders in turn, each folder's subfolders after the folders
    // it has already found.
    std::vector<std::string> again;
    std::deque<std::string> toWalk(ownFolders.begin(), ownFolders.end());
    for (; !toWalk.empty(); toWalk.pop_front())
        for (const std::string& name : SubfolderNames(toWalk.front())) {
            std::string path = toWalk.front() + '/' + name;
            if (!IsFolder(path, id))
                continue;
            if (reached.insert(id).second)
                toWalk.push_back(std::move(path));
            else
                again.push_back(std::move(path));
        }
    return again;
}
