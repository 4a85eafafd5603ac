#include "model/DataDirectories.h"

#include <climits>
#include <exception>
#include <vector>

#include <unistd.h>

#include "base/Encoding.h"
#include "base/FileReader.h"

namespace MORVENA {

const char * const MAIN_PROGRAM_NAME = "Morvena5";
const char * const INSTALLATION_MARKER = "DB_climate_data";

namespace {

/*! The program's folder below the user's application-data folder. */
const char * const USER_DATA_FOLDER = "ZBL";

/*! The running program's own file from /proc/self/exe; empty on failure. */
std::string runningProgramFile() {
    std::vector<char> buf(PATH_MAX + 1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2); // truncated: try a larger buffer
    }
    return std::string();
}

} // namespace

ZBL::Path userDataDirectory() {
    try {
        return ZBL::appDataDirectory();
    }
    catch (...) {
        return ZBL::Path();
    }
}

ZBL::Path programUserDataDirectory() {
    const ZBL::Path data = userDataDirectory();
    return data.isValid() ? data / USER_DATA_FOLDER : ZBL::Path(USER_DATA_FOLDER);
}

ZBL::Path defaultUserMaterialsDirectory() {
    return programUserDataDirectory() / "material_data";
}

ZBL::Path defaultUserClimateDirectory() {
    return programUserDataDirectory() / "climate_data";
}

ZBL::Path installationDirectory(const std::string & programPath) {
    ZBL::Path result;
    if (!programPath.empty()) {
        try {
            ZBL::Path p(programPath);
            bool isMainProgram = p.isValid() && p.filename().str() == MAIN_PROGRAM_NAME;
            p = p.absolutePath();
            if (p.isValid()) {
                if (p.isFile())
                    p = p.parentPath();
                if (!isMainProgram) {
                    // the program may lie in a subfolder of the installation
                    if (!(p / INSTALLATION_MARKER).isDirectory())
                        p = p.parentPath();
                    if (!(p / INSTALLATION_MARKER).isDirectory())
                        return ZBL::Path();
                }
                result = p.absolutePath();
            }
        }
        catch (...) {
            // an unusable program path: fall back to the running program
        }
    }
    if (!result.isDirectory()) {
        try {
            ZBL::Path p(runningProgramFile());
            if (!p.isValid())
                result.clear();
            else {
                if (p.isFile())
                    p = p.parentPath();
                result = p.absolutePath();
            }
        }
        catch (...) {
            result.clear();
        }
    }
    return result;
}

std::string PathToANSIString(const ZBL::Path & path) {
    return ZBL::WstringToANSI(path.wstr(), false);
}

std::string UTF8ToANSIString(const std::string & text) {
    return ZBL::WstringToANSI(ZBL::UTF8ToWstring(text), false);
}

} // namespace MORVENA
