/*
 * Reads one directory level into a sorted vector and tests name endings, giving folder walks a
 * repeatable order.
 */
#include "gui/climate/ClimateFolderListing.h"

#include <algorithm>
#include <system_error>

#include "base/StringUtils.h"

namespace MORVENA {

std::vector<ClimateFolderListing::Entry> ClimateFolderListing::list(const std::filesystem::path & dir) {
    std::vector<Entry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return entries;
    for (const std::filesystem::directory_entry & e : it) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code sec;
        // symlink_status does not follow a link, so a link to a folder is no directory here; a
        // failed query also counts as a file.
        entries.push_back(Entry{ name, std::filesystem::is_directory(e.symlink_status(sec)) });
    }
    std::sort(entries.begin(), entries.end(), [](const Entry & a, const Entry & b) { return a.name < b.name; });
    return entries;
}

// upperExtension must be upper case and include the dot: "a.ccd" yields ".CCD" for the comparison.
bool ClimateFolderListing::hasExtension(const std::string & name, const char * upperExtension) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && ZBL::string_toupper(name.substr(dot)) == upperExtension;
}

} // namespace MORVENA
