/*
 * Walks a database folder depth first and hands the path of each material file to a callback.
 * scan() checks the start folder and makes it absolute, so the reported paths are absolute too;
 * scanFolder() then lists, sorts and recurses, and isMaterialFileName() decides by extension. File
 * system errors are taken as error codes, so a sub-folder that cannot be opened yields no files
 * and the walk goes on.
 */
#include "gui/materials/MaterialFileScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace MORVENA {

namespace {

void scanFolder(const fs::path & folder, const std::function<void(const std::string &)> & found) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // The iterator's order is unspecified; sorting makes the walk repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry & a, const fs::directory_entry & b) { return a.path() < b.path(); });
    for (const fs::directory_entry & e : entries) {
        const std::string name = e.path().filename().string();
        std::error_code sec;
        // is_directory() follows links, so links to folders must be ruled out first. Links to
        // files still pass.
        if (e.is_symlink(sec) && fs::is_directory(e.path(), sec))
            continue;
        if (e.is_directory(sec)) {
            if (name.empty() || name[0] == '.')
                continue;
            scanFolder(e.path(), found);
            continue;
        }
        if (!e.is_regular_file(sec))
            continue;
        if (name[0] == '.') {
            const fs::perms p = fs::status(e.path(), sec).permissions();
            const bool readOnly = (p & fs::perms::owner_write) == fs::perms::none;
            if (!readOnly)
                continue;
        }
        if (MaterialFileScan::isMaterialFileName(name))
            found(e.path().string());
    }
}


} // namespace

bool MaterialFileScan::isMaterialFileName(const std::string & name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Starts at the last dot: "a.mat.bak" gives ".bak" and is rejected.
    const std::string ext = name.substr(dot);
    return ext == ".mat" || ext == ".q6m" || ext == ".m6";
}

bool MaterialFileScan::scan(const std::string & folder, const std::function<void(const std::string &)> & found) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return false;
    scanFolder(fs::absolute(folder, ec), found);
    return true;
}

} // namespace MORVENA
