/*
 * Works out the per-user folders from environment variables, falling back on the home folder, and
 * creates them on request. The public config and data functions differ just in the variable, the
 * fallback and the create flag they hand to programFolder(), which asks homeFolder() when the
 * variable gives no absolute path. Nothing is cached, so a changed environment shows at the next
 * call. An empty string is the sign of failure.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace PLATFORM {

const char * const USER_FOLDER_NAME = "Morvena";

namespace {

bool isAbsolute(const char * p) {
    return p != nullptr && p[0] == '/';
}

std::string withoutTrailingSlashes(std::string p) {
    // Stops at one character so that the root "/" does not become empty; "/a//" gives "/a".
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

bool isDirectory(const std::string & p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and its missing parents; true when it exists afterwards.
bool makeFolders(const std::string & p) {
    if (p.empty())
        return false;
    if (isDirectory(p))
        return true;
    // The search starts behind a leading '/', so "/a/b" handles "/a" and then "/a/b", parents
    // first.
    std::string::size_type pos = 1;
    while (true) {
        pos = p.find('/', pos);
        const std::string part = p.substr(0, pos);
        if (!part.empty() && !isDirectory(part)) {
            // EEXIST is let through because another process may make the folder after the test
            // above; if a plain file has the name, the final isDirectory() still gives false.
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
        if (pos == std::string::npos)
            break;
        ++pos;
    }
    return isDirectory(p);
}

// $<envName>/Morvena, or <home>/<fallback>/Morvena; with \a create made
// when missing (empty when that fails).
std::string programFolder(const char * envName, const char * fallbackBelowHome, bool create) {
    std::string base;
    const char * env = std::getenv(envName);
    if (isAbsolute(env)) {
        base = env;
    }
    else {
        const std::string home = homeFolder();
        if (home.empty())
            return std::string();
        base = withoutTrailingSlashes(home) + "/" + fallbackBelowHome;
    }
    base = withoutTrailingSlashes(base);
    // A base of "/" is emptied first, otherwise the result would begin with "//".
    std::string folder = (base == "/" ? std::string() : base) + "/" + USER_FOLDER_NAME;
    if (create && !makeFolders(folder))
        return std::string();
    return folder;
}

} // namespace

std::string homeFolder() {
    const char * home = std::getenv("HOME");
    if (isAbsolute(home))
        return withoutTrailingSlashes(home);
    long bufSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufSize <= 0)
        bufSize = 16384;
    std::vector<char> buf(static_cast<std::size_t>(bufSize));
    struct passwd pwd;
    struct passwd * result = nullptr;
    // getpwuid_r() returns 0 with a null result when the user has no entry, so both are tested.
    // pw_dir points into buf and is copied into a string before buf goes.
    if (::getpwuid_r(::getuid(), &pwd, buf.data(), buf.size(), &result) == 0 && result != nullptr
        && isAbsolute(result->pw_dir))
    {
        return withoutTrailingSlashes(result->pw_dir);
    }
    return std::string();
}

std::string userConfigFolder() {
    return programFolder("XDG_CONFIG_HOME", ".config", true);
}

std::string userConfigFolderName() {
    return programFolder("XDG_CONFIG_HOME", ".config", false);
}

std::string userDataFolder() {
    return programFolder("XDG_DATA_HOME", ".local/share", false);
}

std::string createUserDataFolder() {
    return programFolder("XDG_DATA_HOME", ".local/share", true);
}

} // namespace PLATFORM
