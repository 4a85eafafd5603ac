#ifndef POST_PROCESSOR_DATA_TEMPORARYINPUTSTREAM_H
#define POST_PROCESSOR_DATA_TEMPORARYINPUTSTREAM_H

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "post_processor/data/TemporaryFile.h"

namespace kx_lib {

/*! The input of the version-4 readers: the source file copied, cleaned
    (cleanTextFile(): tabs become blanks, quotes and empty lines dropped),
    into a temporary file of its own and opened for reading. Each read has
    its own copy, so reads on different threads never share a file. The
    destructor closes the stream and deletes the copy.

    When the source cannot be read (or no temporary file can be made) the
    line count is 0 and the stream is not open.
*/
class TemporaryInputStream : public std::ifstream {
public:
    explicit TemporaryInputStream(const std::string & source);
    ~TemporaryInputStream() override;
    TemporaryInputStream(const TemporaryInputStream &) = delete;
    TemporaryInputStream & operator=(const TemporaryInputStream &) = delete;

    /*! Lines of the cleaned copy. */
    unsigned int lineCount() const { return m_lineCount; }
    /*! Bytes of the cleaned copy: what a count read from it can hold. */
    std::int64_t byteCount() const { return m_byteCount; }
    /*! The temporary copy (empty when none could be made). */
    std::string fileName() const { return m_file ? m_file->path() : std::string(); }

private:
    std::unique_ptr<TemporaryFile>  m_file;
    unsigned int                    m_lineCount = 0;
    std::int64_t                    m_byteCount = 0;
};

} // namespace kx_lib

#endif // POST_PROCESSOR_DATA_TEMPORARYINPUTSTREAM_H
