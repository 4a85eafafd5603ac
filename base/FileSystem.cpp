// The members of ZBL::Path that ask the operating system about a path or
// change the file system (POSIX).

#include "base/Path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/SafeFileWriter.h"
#include "base/StringUtils.h"
#include "platform/SystemError.h"
#include "platform/UserFolders.h"

namespace fs = std::filesystem;

namespace ZBL {

namespace {

// The system's text for an errno value.
std::string errorText(int code) {
    std::string text;
    if (!PLATFORM::systemErrorText(code, text))
        text = "Unknown error " + std::to_string(code);
    return text;
}

// The resolved form of a path (symbolic links and ".." resolved); empty when
// the path cannot be resolved.
std::string realPath(const std::string & p) {
    if (p.empty())
        return std::string();
    char * r = ::realpath(p.c_str(), nullptr);
    if (r == nullptr)
        return std::string();
    std::string s(r);
    std::free(r);
    return s;
}

// True when \a inner equals \a outer or lies below it (both resolved texts).
bool isSameOrInside(const std::string & inner, const std::string & outer) {
    if (inner.empty() || outer.empty())
        return false;
    if (inner == outer)
        return true;
    if (outer == "/")
        return true;
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0
        && inner[outer.size()] == '/';
}

// The home folders of the user: $HOME and the password database's entry.
std::vector<std::string> homeFolders() {
    std::vector<std::string> homes;
    std::string h = PLATFORM::homeFolder();
    if (!h.empty())
        homes.push_back(h);
    if (struct passwd * pw = ::getpwuid(::getuid())) {
        if (pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
            homes.push_back(pw->pw_dir);
    }
    return homes;
}

// Copies a regular file to dst through the temporary-file writer, so that a
// failed copy leaves an existing dst intact. The copy gets the source's
// permissions.
bool copyFileSafely(const fs::path & src, const fs::path & dst, std::string & err) {
    std::ifstream in(src, std::ios::binary);
    if (!in.is_open()) {
        err = errorText(errno);
        return false;
    }
    SafeFileWriter writer(dst.string());
    if (!writer.open()) {
        err = errorText(errno);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        if (n > 0 && !writer.stream().write(buffer.data(), n))
            break;
    }
    if (in.bad() || !writer.stream()) {
        err = "Error copying the file content.";
        return false;   // the writer removes its temporary file
    }
    std::error_code ec;
    const fs::perms perms = fs::status(src, ec).permissions();
    if (!ec)
        fs::permissions(writer.tempFile(), perms, fs::perm_options::replace, ec);
    if (!writer.commit()) {
        err = errorText(errno);
        return false;
    }
    return true;
}

// Copies the contents of directory src into dst (created when missing).
// Symbolic links are copied as links and never followed.
bool copyDirectoryContents(const fs::path & src, const fs::path & dst, std::string & err) {
    std::error_code ec;
    fs::create_directories(dst, ec);
    if (ec) {
        err = ec.message();
        return false;
    }
    fs::directory_iterator it(src, ec);
    if (ec) {
        err = ec.message();
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path from = it->path();
        const fs::path to = dst / from.filename();
        fs::file_status st = it->symlink_status(ec);
        if (ec)
            break;
        if (fs::is_symlink(st)) {
            fs::file_status tst = fs::symlink_status(to, ec);
            ec.clear();
            if (fs::exists(tst) && !fs::is_directory(tst))
                fs::remove(to, ec);
            if (!ec)
                fs::copy_symlink(from, to, ec);
            if (ec)
                break;
        }
        else if (fs::is_directory(st)) {
            if (!copyDirectoryContents(from, to, err))
                return false;
        }
        else if (fs::is_regular_file(st)) {
            if (!copyFileSafely(from, to, err)) {
                err = to.string() + ": " + err;
                return false;
            }
        }
        // sockets, pipes and devices are not copied
    }
    if (ec) {
        err = ec.message();
        return false;
    }
    return true;
}

} // namespace


int Path::fileType() const {
    struct stat st;
    if (m_text.empty() || ::stat(m_text.c_str(), &st) != 0)
        return 2;
    return S_ISDIR(st.st_mode) ? 0 : 1;
}

bool Path::isRegularFile() const {
    struct stat st;
    return !m_text.empty() && ::stat(m_text.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int Path::driveType() const {
    if (m_text.size() != 2 || m_text[1] != ':')
        return 7;
    return 0; // there are no drive letters on this platform: "no such device"
}

bool Path::isDrive() const {
    int t = driveType();
    return t >= 2 && t <= 6;
}

std::int64_t Path::fileSize() const {
    if (!isFile())
        return -1;
    struct stat st;
    if (::stat(m_text.c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t Path::lastWriteTime() const {
    struct stat st;
    if (m_text.empty() || ::stat(m_text.c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::int64_t Path::fileTime() const {
    return lastWriteTime();
}

Path Path::current() {
    std::vector<char> buf(4096, '\0');
    const std::size_t maxSize = 1u << 20;
    while (true) {
        if (::getcwd(buf.data(), buf.size()) != nullptr)
            return Path(std::string(buf.data()));
        const int err = errno;
        if (err == ERANGE && buf.size() < maxSize) {
            buf.assign(buf.size() * 2, '\0');
            continue;
        }
        if (err == ENOMEM)
            message(FormatString("Out of memory! Can not reserve %1 bytes").arg(static_cast<unsigned long>(buf.size())),
                    MSG_ERROR, "[current()]", -1);
        else if (err == ERANGE)
            message(FormatString("Path longer than %1 characters").arg(static_cast<unsigned long>(buf.size())),
                    MSG_ERROR, "[current()]", -1);
        else
            message("Couldn't deduce user directory. ", MSG_ERROR, "[current()]", -1);
        return Path();
    }
}

bool Path::setCurrent(const Path & p) {
    if (::chdir(p.m_text.c_str()) == 0)
        return true;
    const int err = errno;
    const char * text = "Unknown error";
    if (err == ENOENT || err == ENOTDIR)
        text = "Path not found";
    else if (err == EINVAL)
        text = "Invalid path";
    message(text, MSG_ERROR, "[setCurrent()]", -1);
    return false;
}

bool Path::makePath() const {
    const char * const FUNC_ID = "[ZBL_Path::makePath]";
    if (!isValid() || isFile())
        return false;
    if (isDirectory())
        return true;
    Path parent;
    try {
        parent = parentPath();
    }
    catch (Exception & ex) {
        // a drive alone has no parent: nothing can be created below it
        message(FormatString("Cannot create directory '%1'.\n%2").arg(*this).arg(ex.what()), MSG_ERROR, FUNC_ID, -1);
        return false;
    }
    if (parent.isValid() && !parent.isDirectory() && !parent.makePath())
        return false;
    if (::mkdir(m_text.c_str(), 0777) != 0) {
        const int err = errno;     // before anything else can change it
        if (err != EEXIST) {
            message(FormatString("%1\nError in CreateDirectoryW().").arg(errorText(err) + ": '" + m_text + "'"),
                    MSG_ERROR, FUNC_ID, -1);
            return false;
        }
    }
    return isDirectory();
}

bool Path::remove(bool quiet) const {
    const char * const FUNC_ID = "[Path::remove]";
    auto refuse = [&](const char * reason) {
        if (!quiet)
            message(FormatString("Cannot remove '%1'.\n'%2' !").arg(*this).arg(reason), MSG_ERROR, FUNC_ID, -1);
        return false;
    };
    try {
        if (!isValid())
            return refuse("Empty path");
        if (hasPlaceholderComponent())
            return refuse("Path holds unresolved placeholders");
        const Path abs = absolutePath();
        if (!abs.isValid())
            return refuse("Cannot create absolute path");
        if (abs.m_text == "/" || (abs.m_text.size() == 2 && abs.m_text[1] == ':'))
            return refuse("Refusing to remove a root folder");

        struct stat lst;
        if (::lstat(abs.m_text.c_str(), &lst) != 0)
            return refuse("File doesn't exist");

        // A symbolic link is removed itself, its target stays: only a real
        // file or folder is checked against the protected folders, and it is
        // removed under its resolved name (which also settles "a/..").
        std::string victim = abs.m_text;
        if (!S_ISLNK(lst.st_mode)) {
            const std::string real = realPath(abs.m_text);
            if (real.empty())
                return refuse("Cannot resolve path");
            if (real == "/")
                return refuse("Refusing to remove a root folder");
            for (const std::string & h : homeFolders()) {
                const std::string home = realPath(h);
                if (isSameOrInside(home, real))
                    return refuse("Refusing to remove a home folder or a folder that contains it");
            }
            // do not hold a current directory that is about to disappear
            if (S_ISDIR(lst.st_mode)) {
                const std::string cwd = realPath(current().m_text);
                if (isSameOrInside(cwd, real))
                    setCurrent(Path(real).parentPath());
            }
            victim = real;
        }

        std::error_code ec;
        fs::remove_all(fs::path(victim), ec);
        if (ec) {
            if (!quiet)
                message(FormatString("Error while removing '%1'.\n'%2' !").arg(*this).arg(ec.message()),
                        MSG_ERROR, FUNC_ID, -1);
            return false;
        }
        return true;
    }
    catch (std::exception & ex) {
        if (!quiet)
            message(FormatString("Error while removing '%1'.\n'%2' !").arg(*this).arg(ex.what()), MSG_ERROR, FUNC_ID, -1);
    }
    catch (...) {
    }
    return false;
}

bool Path::copy(const Path & target) const {
    const char * const FUNC_ID = "[Path::copy]";
    if (!exists())
        return false;
    // compared in absolute form, so that relative and absolute spellings of
    // one folder are recognised
    const Path src = absolutePath();
    const Path dst = target.absolutePath();
    if (!src.isValid() || !dst.isValid() || dst.onSameBranch(src))
        return false;
    // The texts alone miss "a/./b", "a/x/../b" and symbolic links: a folder
    // copied into itself under such a spelling would copy its own copy until
    // the names grow too long. The resolved forms are compared as well (a
    // target that does not exist yet is resolved as far as it exists).
    {
        std::error_code ec;
        const fs::path realDst = fs::weakly_canonical(fs::path(dst.m_text), ec);
        const std::string realSrc = realPath(src.m_text);
        if (!ec && !realSrc.empty() && Path(realDst.string()).onSameBranch(Path(realSrc)))
            return false;
    }
    std::string err;
    if (src.isFile()) {
        if (dst.exists() && dst.isFile())
            message(FormatString("We will overwrite %1").arg(target), MSG_WARNING, FUNC_ID, -1);
        Path dest = dst;
        if (dst.exists() && dst.isDirectory())
            dest = dst / src.filename();
        return copyFileSafely(fs::path(src.m_text), fs::path(dest.m_text), err);
    }
    if (dst.exists() && !dst.isDirectory())
        return false;
    try {
        if (copyDirectoryContents(fs::path(src.m_text), fs::path(dst.m_text), err))
            return true;
    }
    catch (std::exception & ex) {
        err = ex.what();
    }
    message(FormatString("Error while copying '%1'.\n'%2' !").arg(*this).arg(err), MSG_ERROR, FUNC_ID, -1);
    return false;
}

} // namespace ZBL
