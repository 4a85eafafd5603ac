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
    // Fast path: the shortest text that reads back as the value. When it
    // has no more than the asked digits (and these are at most 15), it is
    // also the value rounded to that many digits, which is what "%g" writes
    // (not so for subnormal numbers, whose spacing is relatively coarse);
    // only its form (fixed or exponent) is chosen here by "%g"'s rule.
    if (digits <= 15 && (std::isnormal(value) || value == 0)) {
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
        const char * p = buf;
        const bool negative = (*p == '-');
        if (negative)
            ++p;
        char mantissa[24];
        int count = 0;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p != '.')
                mantissa[count++] = *p;
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
        if (count <= digits) {
            if (exponent < -4 || exponent >= digits) {
                out.append(buf, r.ptr);
                return;
            }
            if (negative)
                out += '-';
            if (exponent < 0) {
                out += "0.";
                out.append(static_cast<std::size_t>(-exponent - 1), '0');
                out.append(mantissa, static_cast<std::size_t>(count));
            }
            else {
                const int integerDigits = exponent + 1;
                if (count <= integerDigits) {
                    out.append(mantissa, static_cast<std::size_t>(count));
                    out.append(static_cast<std::size_t>(integerDigits - count), '0');
                }
                else {
                    out.append(mantissa, static_cast<std::size_t>(integerDigits));
                    out += '.';
                    out.append(mantissa + integerDigits, static_cast<std::size_t>(count - integerDigits));
                }
            }
            return;
        }
    }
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
