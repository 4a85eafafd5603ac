/*
 * Finds a shared library on disk, opens it and reads version numbers from a text the library
 * returns. candidateFiles() turns the stored name into absolute paths, loadLibrary() opens the
 * first that works, and load() then binds the version function. versionText() triggers load() when
 * no handle exists, and version() splits its result into numbers. The handle is the shared state:
 * symbol() needs it, and freeLibrary() clears it together with the bound function.
 */
#include "base/DllHandler.h"

#include <climits>

#include <dlfcn.h>
#include <unistd.h>

#include "base/StringUtils.h"

namespace ZBL {

DllHandler::DllHandler(const std::string & fileName) :
    getVersionFunction(nullptr),
    libraryFileName(fileName),
    moduleHandle(nullptr)
{
}

DllHandler::~DllHandler() {
    if (moduleHandle != nullptr)
        ::dlclose(moduleHandle);
}

Path DllHandler::installationDirectory() {
    // readlink() adds no terminating NUL and reports the length instead, so the oversized buffer
    // is cut to n bytes below.
    std::string exe(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", &exe[0], exe.size() - 1);
    if (n <= 0)
        return Path();
    exe.resize(static_cast<std::size_t>(n));
    try {
        return Path(exe).parentPath();
    }
    catch (...) {
        return Path();
    }
}

std::vector<std::string> DllHandler::candidateFiles() const {
    std::vector<std::string> files;
    const Path name(libraryFileName);
    if (!name.isValid())
        return files;
    Path folder;
    std::string file;
    if (name.str()[0] == '/') {
        if (name.str().size() < 2)
            return files;
        folder = name.parentPath();
        file = name.filename().str();
    }
    else {
        // a relative name stays inside the installation folder
        std::vector<std::string> comps;
        explode(name.str(), comps, '/');
        // One ".." part or a drive-like part such as "C:" rejects the whole name, and the empty
        // list makes loadLibrary() fail.
        for (const std::string & c : comps)
            if (c == ".." || (c.size() >= 2 && c[1] == ':'))
                return files;
        folder = installationDirectory();
        if (!folder.isValid())
            return files;
        const Path sub = name.parentPath();
        if (sub.str() != ".")
            folder /= sub;
        file = name.filename().str();
    }
    if (file.empty())
        return files;

    std::string stem;
    const std::string lower = string_tolower(file);
    // Compared in lower case but cut from the original, so "Foo.DLL" yields "libFoo.so" and then
    // "Foo.so". The size check keeps a bare ".dll" from giving an empty stem.
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0) {
        stem = file.substr(0, file.size() - 4);
    }
    else {
        // Other names are tried unchanged first: "x" gives "x", "libx.so", "x.so", while "x.so"
        // gives just itself.
        files.push_back((folder / file).str());
        if (file.find('.') == std::string::npos)
            stem = file;
    }
    if (!stem.empty()) {
        files.push_back((folder / ("lib" + stem + ".so")).str());
        files.push_back((folder / (stem + ".so")).str());
    }
    return files;
}

void * DllHandler::symbol(const char * name) const {
    // On Linux a null handle equals RTLD_DEFAULT, with which dlsym() would search the whole
    // program instead of this library.
    if (moduleHandle == nullptr || name == nullptr)
        return nullptr;
    return ::dlsym(moduleHandle, name);
}

bool DllHandler::load() {
    if (!loadLibrary())
        return false;
    getVersionFunction = reinterpret_cast<GetVersionFunction>(symbol("_get_version"));
    return getVersionFunction != nullptr;
}

void DllHandler::freeLibrary() {
    if (moduleHandle != nullptr)
        ::dlclose(moduleHandle);
    moduleHandle = nullptr;
    getVersionFunction = nullptr;
}

bool DllHandler::loadLibrary() {
    if (moduleHandle == nullptr) {
        // every candidate is an absolute path, so dlopen never searches
        for (const std::string & f : candidateFiles()) {
            if (f.empty() || f[0] != '/')
                continue;
            // RTLD_NOW resolves undefined symbols here, so a library with missing dependencies
            // fails at once and the next candidate gets its turn.
            moduleHandle = ::dlopen(f.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (moduleHandle != nullptr)
                break;
        }
    }
    return moduleHandle != nullptr;
}

const char * DllHandler::versionText() {
    if (moduleHandle == nullptr && !load())
        return "";
    if (getVersionFunction == nullptr)
        return "";
    const char * text = getVersionFunction();
    return text != nullptr ? text : "";
}

void DllHandler::version(int & major, int & minor, int & patch) {
    major = -1;
    minor = -1;
    patch = -1;
    // The parts are assigned one by one, so a conversion that throws keeps those already read.
    try {
        const std::string text = versionText();
        if (text.empty())
            return;
        const std::string::size_type first = text.find('.');
        if (first == std::string::npos)
            return;
        major = string2val<int>(text.substr(0, first));
        const std::string::size_type second = text.find('.', first + 1);
        if (second == std::string::npos)
            return;
        minor = string2val<int>(text.substr(first + 1, second - first));
        patch = string2val<int>(text.substr(second + 1));
    }
    catch (...) {
        // unreadable parts stay -1
    }
}

} // namespace ZBL
