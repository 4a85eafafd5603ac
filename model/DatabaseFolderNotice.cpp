#include "model/DatabaseFolderNotice.h"

#include <filesystem>
#include <system_error>

#include "base/StringUtils.h"

namespace MORVENA {

std::string DatabaseFolderNotice::text(const std::string & what, const ZBL::Path & folder, const std::string & files,
                                       bool hasFiles) {
    if (hasFiles)
        return std::string();
    if (folder.str().empty())
        return "No " + what + " database folder is set.";
    if (!folder.isDirectory())
        return "The " + what + " database folder '" + folder.str() + "' does not exist.";
    return "The " + what + " database folder '" + folder.str() + "' holds no " + files + ".";
}

std::string DatabaseFolderNotice::forExtension(const std::string & what, const ZBL::Path & folder,
                                               const std::string & files, const std::string & extension) {
    namespace fs = std::filesystem;
    bool found = false;
    if (!folder.str().empty()) {
        const std::string wanted = ZBL::string_toupper(extension);
        std::error_code ec;
        for (fs::directory_iterator it(folder.str(), ec), end; !ec && it != end && !found; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code fileEc;
            found = name.size() > wanted.size()
                    && ZBL::string_toupper(name.substr(name.size() - wanted.size())) == wanted
                    && it->is_regular_file(fileEc);
        }
    }
    return text(what, folder, files, found);
}

} // namespace MORVENA
