#include "resultconv/WriterStream.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace RESULTCONV {

namespace {

/// Blocks handed to the file at once.
const std::size_t BLOCK_SIZE = 1u << 20;

std::string causeText(int err) {
    return err != 0 ? std::string(std::strerror(err)) : std::string("write failed");
}

} // namespace

bool writerFailure(const char * writer, const std::string & message, std::string & errmsg) {
    errmsg = std::string("[") + writer + "]  " + message;
    return false;
}

WriterStream::WriterStream(const std::string & path) : m_file(path) {
    m_buffer.reserve(BLOCK_SIZE + 4096);
}

bool WriterStream::open(const char * writer, std::string & errmsg) {
    errno = 0;
    if (m_file.open())
        return true;
    return writerFailure(writer, "Can't create file '" + m_file.target() + "': " + causeText(errno), errmsg);
}

void WriterStream::appendNumber(std::string & out, double value, int digits) {
    if (std::isnan(value)) {
        out += "1.#QNAN";
        return;
    }
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, digits);
    out.append(buf, r.ptr);
}

WriterStream & WriterStream::number(double value) {
    appendNumber(m_buffer, value, m_precision);
    return *this;
}

WriterStream & WriterStream::number(double value, unsigned int width) {
    const std::size_t start = m_buffer.size();
    appendNumber(m_buffer, value, m_precision);
    const std::size_t written = m_buffer.size() - start;
    if (written < width)
        m_buffer.append(width - written, ' ');
    return *this;
}

WriterStream & WriterStream::integer(long long value) {
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), value);
    m_buffer.append(buf, r.ptr);
    return *this;
}

WriterStream & WriterStream::endl() {
    m_buffer += '\n';
    if (m_buffer.size() >= BLOCK_SIZE)
        flushBuffer();
    return *this;
}

bool WriterStream::flushBuffer() {
    if (m_buffer.empty())
        return m_errno == 0;
    errno = 0;
    if (!m_file.write(m_buffer) && m_errno == 0)
        m_errno = errno != 0 ? errno : EIO;
    m_buffer.clear();
    return m_errno == 0;
}

bool WriterStream::finish(const char * writer, std::string & errmsg) {
    flushBuffer();
    if (m_errno == 0) {
        errno = 0;
        if (m_file.commit())
            return true;
        m_errno = errno != 0 ? errno : EIO;
    }
    m_file.discard();
    return writerFailure(writer, "Error writing file '" + m_file.target() + "': " + causeText(m_errno), errmsg);
}

} // namespace RESULTCONV
