/*
 * Collects formatted text in a growing memory buffer and hands it to a target stream in a single
 * write. A caller starts with begin, formats into the stream it returns, and ends with commit,
 * which empties the buffer but keeps its storage for the next record.
 */
#include "solver/RecordBuffer.h"

#include <algorithm>
#include <cstring>

namespace MORVENA_SOLVER_LIB {

void RecordBuffer::Buf::reset() {
    char * p = m_storage.data();
    setp(p, p + m_storage.size());
}

void RecordBuffer::Buf::grow(std::size_t needed) {
    // Must be read before the resize, which can move the storage and leave the old put pointers
    // dangling; setp then restarts at the front, so the position is restored afterwards.
    const std::size_t used = size();
    std::size_t capacity = std::max<std::size_t>(m_storage.size() * 2, 16384);
    while (capacity < used + needed)
        capacity *= 2;
    m_storage.resize(capacity);
    char * p = m_storage.data();
    setp(p, p + capacity);
    // pbump takes an int: advance in steps for very large records
    std::size_t rest = used;
    while (rest > 0) {
        const int step = static_cast<int>(std::min<std::size_t>(rest, 1u << 30));
        pbump(step);
        rest -= static_cast<std::size_t>(step);
    }
}

RecordBuffer::Buf::int_type RecordBuffer::Buf::overflow(int_type c) {
    // An eof argument carries no character to store, and a value other than eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    grow(1);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize RecordBuffer::Buf::xsputn(const char * s, std::streamsize n) {
    if (n <= 0)
        return 0;
    const std::size_t count = static_cast<std::size_t>(n);
    // Grows at most once per block, so the copy below always fits.
    if (static_cast<std::size_t>(epptr() - pptr()) < count)
        grow(count);
    std::memcpy(pptr(), s, count);
    std::size_t rest = count;
    while (rest > 0) {
        const int step = static_cast<int>(std::min<std::size_t>(rest, 1u << 30));
        pbump(step);
        rest -= static_cast<std::size_t>(step);
    }
    return n;
}

RecordBuffer::RecordBuffer() : m_stream(&m_buf) {
    m_buf.reset();
}

std::ostream & RecordBuffer::begin(const std::ostream & target) {
    m_buf.reset();
    // Clears an error left by the previous record, which would otherwise block all further output.
    m_stream.clear();
    m_stream.flags(target.flags());
    m_stream.precision(target.precision());
    m_stream.width(target.width());
    if (!(m_stream.getloc() == target.getloc()))
        m_stream.imbue(target.getloc());
    return m_stream;
}

bool RecordBuffer::commit(std::ostream & target) {
    // If formatting failed, nothing of the record reaches the target, but the buffer is still
    // emptied and the result is false.
    const bool collected = m_stream.good();
    if (collected && m_buf.size() > 0)
        target.write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
    target.flush();
    m_buf.reset();
    return collected && target.good();
}

} // namespace MORVENA_SOLVER_LIB
