#include "solver/RotatingFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SafeFileWriter.h"

namespace MORVENA_SOLVER_LIB {

namespace {

/*! Atomically exchanges the names \a a and \a b; 0 or an errno value. */
int exchangeNames(const std::string & a, const std::string & b) {
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
#else
    (void)a;
    (void)b;
    return EINVAL;
#endif
}

/*! The errors of an exchange that the file system (or kernel) does not offer. */
bool exchangeUnsupported(int err) {
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP || err == EXDEV;
}

/*! True when \a fd is a regular file with exactly one name; its size into \a size. */
bool soleRegularFile(int fd, off_t & size) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
        return false;
    size = st.st_size;
    return true;
}

void closeFd(int & fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

/*! Writes \a text over the content of \a path (created if missing), through
    \a fd when it is open (the file under that name, checked by the caller
    to have one name), else through a file opened here and left open in
    \a fd. The file is overwritten in place, without truncation to zero, so
    that its blocks are reused; a file with more than one name is replaced
    by a new one first, so that no other name sees the write. On failure
    \a fd is closed. */
bool overwrite(const std::string & path, const std::string & text, int & fd) {
    off_t size = 0;
    if (fd >= 0 && !soleRegularFile(fd, size))
        closeFd(fd);
    if (fd < 0) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return false;
        if (!soleRegularFile(fd, size)) {
            closeFd(fd);
            if (::unlink(path.c_str()) != 0)
                return false;
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd < 0)
                return false;
            size = 0;
        }
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    // a longer old content is cut (the size mostly stays: no change then)
    if (size > static_cast<off_t>(text.size()))
        ok = ok && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    if (!ok)
        closeFd(fd);
    return ok;
}

/* Keeps the file \a from as \a backup: a second name for the same data,
   swapped in by a rename, so the backup is never seen half written; a copy
   where the file system has no hard links. */
void keepAsBackup(const std::string & from, const std::string & backup) {
    const std::string tmp = backup + ".tmp~";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    std::filesystem::create_hard_link(from, tmp, ec);
    if (ec)
        std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::filesystem::rename(tmp, backup, ec);
    if (ec)
        std::filesystem::remove(tmp, ec);
}

} // namespace

RotatingFileWriter::~RotatingFileWriter() {
    close();
}

void RotatingFileWriter::close() {
    closeFd(m_targetFd);
    closeFd(m_backupFd);
}

bool RotatingFileWriter::write(const std::string & target, const std::string & backup, const std::string & text) {
    if (m_exchangeUnsupported)
        return writeWithTemporaryFile(target, backup, text);
    if (m_target != target || m_backup != backup) {
        close();
        m_target = target;
        m_backup = backup;
    }
    // The backup's content (the one before the target's) is not needed once
    // the new one is ready: the new content is written into that file in
    // place. Meanwhile the target is untouched and whole.
    if (!overwrite(backup, text, m_backupFd))
        return false;
    // one atomic step: the target names the new content, the backup the previous
    int err = exchangeNames(backup, target);
    if (err == 0) {
        std::swap(m_targetFd, m_backupFd);
        return true;
    }
    if (err == ENOENT) {
        // no target yet: the new file becomes it, and there is no backup
        if (std::rename(backup.c_str(), target.c_str()) != 0) {
            closeFd(m_backupFd);
            return false;
        }
        closeFd(m_targetFd);
        m_targetFd = m_backupFd;
        m_backupFd = -1;
        return true;
    }
    closeFd(m_backupFd);
    if (!exchangeUnsupported(err))
        return false;
    close();
    m_exchangeUnsupported = true;
    return writeWithTemporaryFile(target, backup, text);
}

bool RotatingFileWriter::writeWithTemporaryFile(const std::string & target, const std::string & backup,
                                                const std::string & text)
{
    // The new file is complete in a temporary file before anything is
    // replaced; the previous file becomes the backup only then, so a failed
    // write leaves both files as they were. Replaced whole by a rename,
    // without waiting for the disk.
    ZBL::SafeFileWriter writer(target, false);
    bool ok = writer.open() && writer.write(text);
    if (ok) {
        std::error_code ec;
        if (std::filesystem::exists(target, ec))
            keepAsBackup(target, backup);
        ok = writer.commit();
    }
    if (!ok)
        writer.discard();
    return ok;
}

} // namespace MORVENA_SOLVER_LIB
