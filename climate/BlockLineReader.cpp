#include "climate/BlockLineReader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CCONF {

BlockLineReader::~BlockLineReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}


bool BlockLineReader::open(const std::string & path) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // only a regular file: a device or a pipe has no end (and opening a
    // pipe waits for its writer), a folder is no text
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return false;
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_fileSize = static_cast<std::size_t>(st.st_size);
    // one byte more than a block: room for the line feed of a last line
    m_buffer.resize(BLOCK_SIZE + 1);
    m_pos = m_size = m_lineEnd = m_done = 0;
    m_end = m_bomChecked = m_failed = false;
    return true;
}


bool BlockLineReader::fill() {
    if (m_pos < m_lineEnd)
        return true;
    if (m_failed || m_fd < 0)
        return false;
    char * const buf = m_buffer.data();
    for (;;) {
        // the unread part of a line to the front, more bytes behind it
        if (m_pos > 0) {
            std::memmove(buf, buf + m_pos, m_size - m_pos);
            m_done += m_pos;
            m_size -= m_pos;
            m_pos = 0;
        }
        m_lineEnd = 0;
        if (m_end) {
            if (m_size == 0)
                return false;
            m_buffer[m_size++] = '\n';
            m_lineEnd = m_size;
            return true;
        }
        if (m_buffer.size() - 1 - m_size < BLOCK_SIZE / 2)
            m_buffer.resize(2 * m_buffer.size());
        char * const b = m_buffer.data();
        const ssize_t n = ::read(m_fd, b + m_size, m_buffer.size() - 1 - m_size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            return false;
        }
        if (n == 0) {
            m_end = true;
            m_bomChecked = true;
            continue;
        }
        const std::size_t old = m_size;
        m_size += static_cast<std::size_t>(n);
        if (!m_bomChecked && m_size >= 3) {
            m_bomChecked = true;
            if (m_done == 0 && static_cast<unsigned char>(b[0]) == 0xEF && static_cast<unsigned char>(b[1]) == 0xBB
                && static_cast<unsigned char>(b[2]) == 0xBF)
                m_pos = 3;
        }
        const void * nl = ::memrchr(b + old, '\n', static_cast<std::size_t>(n));
        if (nl != nullptr) {
            m_lineEnd = static_cast<std::size_t>(static_cast<const char *>(nl) - b) + 1;
            if (m_lineEnd > m_pos)
                return true;
            m_lineEnd = 0;
        }
    }
}


bool BlockLineReader::next(const char *& first, const char *& last) {
    if (!fill())
        return false;
    const char * const b = m_buffer.data();
    const char * const start = b + m_pos;
    const char * nl = static_cast<const char *>(std::memchr(start, '\n', m_lineEnd - m_pos));
    first = start;
    last = nl;
    m_pos = static_cast<std::size_t>(nl - b) + 1;
    if (last != first && *(last - 1) == '\r')
        --last;
    return true;
}


bool BlockLineReader::window(const char *& p, const char *& end) {
    if (!fill())
        return false;
    p = m_buffer.data() + m_pos;
    end = m_buffer.data() + m_lineEnd;
    return true;
}

} // namespace CCONF
