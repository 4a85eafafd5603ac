#ifndef RESULTS_BINARYRECORDS_H
#define RESULTS_BINARYRECORDS_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <vector>

#include "base/BinaryStream.h"

/*! Little-endian fields of the version-6 binary files, read from byte
    buffers by offset (no dependence on the layout of C++ structs). */
namespace DATAIO {
namespace binary_records {

/*! Four characters as the little-endian 32-bit word of a file magic. */
constexpr std::uint32_t magicWord(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0]))
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8)
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16)
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24);
}

inline std::uint32_t u32At(const char * record, std::size_t offset) {
    std::uint32_t v;
    std::memcpy(&v, record + offset, sizeof(v));
    return v;
}

inline double f64At(const char * record, std::size_t offset) {
    double v;
    std::memcpy(&v, record + offset, sizeof(v));
    return v;
}

/*! Reads a 4- or 8-byte field; false (and \a value unchanged) when the stream ends first. */
template <typename T>
bool readPlain(std::istream & in, T & value) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "fixed-size fields only");
    char buf[sizeof(T)];
    if (!in.read(buf, sizeof(T)))
        return false;
    std::memcpy(&value, buf, sizeof(T));
    return true;
}

inline bool readU32(std::istream & in, std::uint32_t & value) { return readPlain(in, value); }
inline bool readI32(std::istream & in, std::int32_t & value) { return readPlain(in, value); }

/*! Reads a counted table of fixed-size records: an unsigned 32-bit count
    (at most \a maxCount), then count records of \a recordSize bytes, each
    turned into an entry by \a decode (a function of the record's first
    byte). The data is read in blocks, so a damaged count on a short stream
    allocates no more than what arrived. Throws the ZBL::Exception texts of
    ZBL::read_vector_binary ("Error reading from input stream!", "Vector
    length exceeds given maximum!"); \a table is unchanged on failure. */
template <typename T, typename Decode>
void readRecords(std::istream & in, std::vector<T> & table, unsigned int maxCount, std::size_t recordSize,
                 Decode decode)
{
    const std::uint32_t n = ZBL::detail::read_vector_count(in, maxCount);
    const std::size_t BLOCK_RECORDS = std::max<std::size_t>(1, (std::size_t(1) << 20) / recordSize);
    std::vector<char> block;
    std::vector<T> result;
    std::size_t done = 0;
    while (done < n) {
        const std::size_t chunk = std::min<std::size_t>(BLOCK_RECORDS, n - done);
        block.resize(chunk * recordSize);
        ZBL::detail::read_vector_data(in, block.data(), block.size());
        result.reserve(done + chunk);
        for (std::size_t r = 0; r < chunk; ++r)
            result.push_back(decode(block.data() + r * recordSize));
        done += chunk;
    }
    table.swap(result);
}

} // namespace binary_records
} // namespace DATAIO

#endif // RESULTS_BINARYRECORDS_H
