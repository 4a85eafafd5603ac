#include "base/RunLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Exception.h"
#include "base/FormatString.h"

namespace ZBL {

const char * const RunLock::RUN_LOCK_FILE = ".morvena_run.lock";

RunLock::~RunLock() {
    release();
}

bool RunLock::lockFolder(const std::string & folder) {
    release();
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += RUN_LOCK_FILE;
    if (!lock(path, true))
        return false;
    m_folder = folder;
    return true;
}

bool RunLock::lockFile(const std::string & path) {
    release();
    return lock(path, false);
}

bool RunLock::holdsFolder(const std::string & folder) const {
    return m_fd >= 0 && !m_folder.empty() && m_folder == folder;
}

void RunLock::release() {
    if (m_fd < 0)
        return;
    // removed while still locked: a run that opened the file meanwhile finds
    // the name gone once it holds the lock and starts over with a new file
    if (m_created)
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_folder.clear();
    m_path.clear();
    m_created = false;
}

bool RunLock::lock(const std::string & path, bool removeWhenCreated) {
    const auto fail = [&path](const char * what) {
        throw ZBL::Exception(ZBL::FormatString("Cannot %1 the lock file '%2': %3")
                             .arg(std::string(what)).arg(path).arg(std::string(std::strerror(errno))),
                             "[RunLock::lock]");
    };
    // A few rounds at most: each one that starts over found the file removed
    // by the run that held it, which has ended.
    for (int round = 0; round < 100; ++round) {
        bool created = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                continue;       // removed in between
        }
        if (fd < 0)
            fail("create");
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK)
                return false;
            errno = e;
            fail("lock");
        }
        // the file locked must still be the one under the name
        struct stat held{}, named{};
        if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
            held.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_path = path;
        m_created = created && removeWhenCreated;
        return true;
    }
    errno = EAGAIN;
    fail("lock");
    return false;
}

} // namespace ZBL
