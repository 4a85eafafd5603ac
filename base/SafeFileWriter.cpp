/*
 * Builds new content in a temporary file and puts it in place with one rename. The calls run
 * open(), then write() or the stream, then commit() or discard(). m_failed remembers an error, so
 * that later write() and commit() calls refuse.
 */
#include "base/SafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace ZBL {

namespace {

// Tells apart writers of one process, whose names share the process id; atomic, so threads draw
// different numbers.
std::atomic<unsigned int> tempFileCounter{0};

/*! Flushes a closed file's data to disk. */
bool syncFile(const std::string & name) {
    int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace


SafeFileWriter::SafeFileWriter(const std::string & target, bool syncToDisk) :
    m_target(target),
    m_syncToDisk(syncToDisk)
{
}


SafeFileWriter::~SafeFileWriter() {
    if (!m_committed)
        discard();
}


bool SafeFileWriter::open() {
    if (m_open)
        return !m_failed;
    if (m_target.empty()) {
        m_failed = true;
        return false;
    }
    // Only a taken name earns another round, with the next counter value; other errors, such as a
    // missing folder, end the loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = m_target + ".tmp~" + std::to_string(static_cast<long>(::getpid())) + "_"
                + std::to_string(tempFileCounter++);
        // create exclusively, never overwrite a file of the same name
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        ::close(fd);
        m_stream.open(name.c_str(), std::ios::binary | std::ios::trunc);
        if (!m_stream) {
            std::remove(name.c_str());
            break;
        }
        m_tempFile = name;
        m_open = true;
        m_failed = false;
        return true;
    }
    m_failed = true;
    return false;
}


bool SafeFileWriter::write(const std::string & data) {
    if (!m_open || m_failed)
        return false;
    m_stream.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!m_stream)
        m_failed = true;
    return !m_failed;
}


bool SafeFileWriter::commit() {
    // Errors of content written through stream() do not set m_failed, so the stream's state is
    // checked too.
    if (!m_open || m_failed || !m_stream) {
        discard();
        return false;
    }
    m_stream.flush();
    bool ok = static_cast<bool>(m_stream);
    m_stream.close();
    ok = ok && !m_stream.fail();
    m_open = false;
    // Synced before the rename, or a power failure could leave the target's name on incomplete
    // data. After an earlier failure neither step runs, so the target stays untouched.
    ok = ok && (!m_syncToDisk || syncFile(m_tempFile));
    ok = ok && std::rename(m_tempFile.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        m_failed = true;
        std::remove(m_tempFile.c_str());
        m_tempFile.clear();
        return false;
    }
    m_tempFile.clear();
    m_committed = true;
    return true;
}


void SafeFileWriter::discard() {
    if (m_open) {
        m_stream.close();
        m_open = false;
    }
    if (!m_tempFile.empty()) {
        std::remove(m_tempFile.c_str());
        m_tempFile.clear();
    }
    m_failed = true;
}

} // namespace ZBL
