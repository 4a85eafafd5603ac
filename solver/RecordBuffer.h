#ifndef MORVENA_SOLVER_RECORDBUFFER_H
#define MORVENA_SOLVER_RECORDBUFFER_H

#include <ostream>
#include <streambuf>
#include <vector>

namespace MORVENA_SOLVER_LIB {

/*! An output stream that collects one result record in memory, so that the
    record reaches its file in one write instead of one per stream-buffer
    load (a field record of a large grid is many times the buffer of a file
    stream). The memory is kept between records: after the first records
    nothing is allocated.

    Use: begin() with the file's stream (takes over its number format and
    locale), write the record into stream(), then commit() it to the file.
*/
class RecordBuffer {
public:
    RecordBuffer();
    RecordBuffer(const RecordBuffer &) = delete;
    RecordBuffer & operator=(const RecordBuffer &) = delete;

    /*! Empties the buffer and gives its stream the format flags, precision,
        width and locale of \a target; clears its error state. */
    std::ostream & begin(const std::ostream & target);
    /*! The stream that collects the record. */
    std::ostream & stream() { return m_stream; }
    /*! Writes what was collected to \a target in one call and flushes it;
        false when the collecting stream or \a target failed. The buffer is
        empty afterwards. */
    bool commit(std::ostream & target);

    /*! The characters collected so far. */
    const char * data() const { return m_buf.data(); }
    std::size_t size() const { return m_buf.size(); }

private:
    /*! Growable put area over a vector that keeps its capacity. */
    class Buf : public std::streambuf {
    public:
        void reset();
        const char * data() const { return pbase(); }
        std::size_t size() const { return static_cast<std::size_t>(pptr() - pbase()); }
    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char * s, std::streamsize n) override;
    private:
        void grow(std::size_t needed);
        std::vector<char> m_storage;
    };

    Buf          m_buf;
    std::ostream m_stream;
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_RECORDBUFFER_H
