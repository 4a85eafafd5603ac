#ifndef POST_PROCESSOR_DATA_BINARYBUFFER_H
#define POST_PROCESSOR_DATA_BINARYBUFFER_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

/*! Little-endian building blocks of the post-processor's binary buffers
    (chart files, copies of data sets): int32, int64, IEEE doubles and single
    bytes, written field by field without padding, into a stream or appended
    to a byte string.

    Readers are for outside input: each read reports whether the whole field
    arrived, and bytesLeft() lets a reader bound a count read from the buffer
    by what the buffer can still hold before it allocates anything.
*/
namespace binary_buffer {

void writeInt32(std::ostream & out, std::int32_t v);
void writeInt64(std::ostream & out, std::int64_t v);
void writeByte(std::ostream & out, unsigned char v);
void writeDouble(std::ostream & out, double v);

void appendInt32(std::string & buffer, std::int32_t v);
void appendByte(std::string & buffer, unsigned char v);
void appendDouble(std::string & buffer, double v);

/*! Each reads one field; false (and \a v unchanged) when the stream ends
    early or has failed. */
bool readInt32(std::istream & in, std::int32_t & v);
bool readInt64(std::istream & in, std::int64_t & v);
bool readByte(std::istream & in, unsigned char & v);
bool readDouble(std::istream & in, double & v);

/*! Number of bytes between the read position and the end of \a in, or -1
    when the stream cannot tell (not seekable) or has failed. The read
    position is left where it was. */
std::int64_t bytesLeft(std::istream & in);

/*! True when \a count items of \a itemSize bytes each can still follow in
    \a in: count is not negative and, when the stream knows its end, the
    items fit into the bytes left. */
bool countFits(std::istream & in, std::int64_t count, std::int64_t itemSize);

} // namespace binary_buffer

#endif // POST_PROCESSOR_DATA_BINARYBUFFER_H
