/*
 * Stores a text as its length followed by its bytes and reads it back without trusting the stored
 * length. The reader checks that length against the stream first, gathers the bytes in a local
 * string and hands it over only at the end, which is why a throw leaves the caller's string alone.
 */
#include "post_processor/data/SizedString.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "post_processor/data/BinaryBuffer.h"

int writeSizedString(std::ostream & buffer, const std::string & text, bool withTerminator) {
    const std::int32_t n = static_cast<std::int32_t>(text.size());
    binary_buffer::writeInt32(buffer, n);
    buffer.write(text.data(), n);
    if (withTerminator)
        buffer.put('\0');
    return n + (withTerminator ? 5 : 4);
}

std::string & readSizedString(std::string & out, std::istream & buffer, bool withTerminator) {
    std::int32_t n;
    if (!binary_buffer::readInt32(buffer, n))
        throw std::logic_error("Unexpected end of buffer");
    // Added in 64 bits, because n = 2147483647 plus a terminator gives 2147483648, which an int32
    // cannot hold.
    const std::int64_t bytes = static_cast<std::int64_t>(n) + (withTerminator ? 1 : 0);
    if (n < 0 || !binary_buffer::countFits(buffer, bytes, 1))
        throw std::logic_error("String size KeyStr not valid");
    // Read in blocks, so that a stream that cannot tell its end does not
    // make a damaged length allocate the whole claimed size at once.
    std::string text;
    std::int64_t done = 0;
    const std::int64_t BLOCK = 1 << 16;
    while (done < bytes) {
        const std::int64_t chunk = std::min(BLOCK, bytes - done);
        text.resize(static_cast<std::size_t>(done + chunk));
        if (!buffer.read(&text[static_cast<std::size_t>(done)], chunk))
            throw std::logic_error("Unexpected end of buffer");
        done += chunk;
    }
    text.resize(static_cast<std::size_t>(n));
    // A zero byte inside the n bytes ends the text as well: five stored bytes "ab", zero, "cd"
    // come back as "ab", though the stream has moved past the whole record.
    const std::string::size_type zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    out.swap(text);
    return out;
}
