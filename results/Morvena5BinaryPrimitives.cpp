/*
 * Converts integers, doubles, strings, vectors and geometry rows to and from the byte form of
 * binary result files. Strings and vectors begin with a count that passes through writeCount or
 * readCount, so a reader checks the limit before it reserves memory. Plain number vectors are
 * copied as one block, while geometry rows are packed field by field into fixed images, which
 * keeps the file independent of struct layout. A bad count raises an exception, whereas data that
 * end early show only in the stream state.
 */
#include "results/Morvena5BinaryPrimitives.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "base/Path.h"

#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
#error "Result files are written in the byte order of a little-endian host."
#endif

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

// No limit is checked here: a size above MAX_BINARY_COUNT is written, but readCount throws on it,
// so sizes have to be checked before writing.
void writeCount(std::ostream & out, std::size_t n) {
    write_int(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
}

/// Reads a count and checks it against the limit; returns false when the
/// stream ended before the count.
bool readCount(std::istream & in, std::uint32_t & n, const char * errorText) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char *>(b), 4))
        return false;
    // The lowest byte comes first: A0 86 01 00 gives 0x000186A0 = 100000, the largest count that
    // passes.
    n = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    if (n > MAX_BINARY_COUNT)
        throw std::runtime_error(errorText);
    return true;
}

const char * const STRING_ERROR = "[read_string]  Currupt string data!";
const char * const VECTOR_ERROR = "[read_vector]  Currupt binary data!";

template <typename T>
void writeRaw(std::ostream & out, const std::vector<T> & vec) {
    writeCount(out, vec.size());
    if (!vec.empty())
        out.write(reinterpret_cast<const char *>(vec.data()), static_cast<std::streamsize>(vec.size() * sizeof(T)));
}

template <typename T>
void readRaw(std::istream & in, std::vector<T> & vec) {
    std::uint32_t n = 0;
    if (!readCount(in, n, VECTOR_ERROR))
        return;
    // The resize comes before the read, so after an early end the vector has n elements although
    // not all of them came from the file.
    vec.resize(n);
    if (n != 0)
        in.read(reinterpret_cast<char *>(vec.data()), static_cast<std::streamsize>(n * sizeof(T)));
}

// The 40-byte row images; padding bytes are written as zeros.
void putInt(unsigned char * p, std::int32_t v) { std::memcpy(p, &v, 4); }
// memcpy instead of a pointer cast, since p points into a byte buffer and need not be aligned for
// the type.
void putDouble(unsigned char * p, double v) { std::memcpy(p, &v, 8); }
std::int32_t getInt(const unsigned char * p) { std::int32_t v; std::memcpy(&v, p, 4); return v; }
double getDouble(const unsigned char * p) { double v; std::memcpy(&v, p, 8); return v; }

template <typename Row, typename Encode>
void writeRows(std::ostream & out, const std::vector<Row> & rows, Encode encode) {
    writeCount(out, rows.size());
    // The zero fill supplies the padding, because the encoders set only the bytes of their fields;
    // row 3 starts at byte 120.
    std::vector<unsigned char> buffer(rows.size() * GEOMETRY_ROW_SIZE, 0);
    for (std::size_t k = 0; k < rows.size(); ++k)
        encode(buffer.data() + k * GEOMETRY_ROW_SIZE, rows[k]);
    if (!buffer.empty())
        out.write(reinterpret_cast<const char *>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
}

template <typename Row, typename Decode>
void readRows(std::istream & in, std::vector<Row> & rows, Decode decode) {
    std::uint32_t n = 0;
    if (!readCount(in, n, VECTOR_ERROR))
        return;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(n) * GEOMETRY_ROW_SIZE);
    // Rows are decoded only once the whole block has arrived, so unlike readRaw a short stream
    // leaves the target unchanged.
    if (n != 0 && !in.read(reinterpret_cast<char *>(buffer.data()), static_cast<std::streamsize>(buffer.size())))
        return;
    rows.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        decode(buffer.data() + k * GEOMETRY_ROW_SIZE, rows[k]);
}

} // namespace

void write_int(std::ostream & out, std::int32_t value) {
    out.write(reinterpret_cast<const char *>(&value), 4);
}

std::int32_t read_int(std::istream & in) {
    std::int32_t v = 0;
    // A partial read may already have changed v, hence the explicit 0; only the stream state tells
    // it from a stored 0.
    if (!in.read(reinterpret_cast<char *>(&v), 4))
        return 0;
    return v;
}

void write_double(std::ostream & out, double value) {
    out.write(reinterpret_cast<const char *>(&value), 8);
}

void write_string(std::ostream & out, const std::string & str) {
    // The count includes the zero byte: "abc" is written as 4 and four bytes, an empty text as 1
    // and one byte.
    writeCount(out, str.size() + 1);
    out.write(str.c_str(), static_cast<std::streamsize>(str.size() + 1));
}

void read_string(std::istream & in, std::string & str) {
    std::uint32_t n = 0;
    if (!readCount(in, n, STRING_ERROR))
        return;
    // A count of 0 leaves no room for the terminating zero: no writer makes it.
    if (n == 0)
        throw std::runtime_error(STRING_ERROR);
    str.resize(n - 1);
    if (n > 1 && !in.read(&str[0], static_cast<std::streamsize>(n - 1))) {
        // Keeps just the characters that arrived: with a count of 10 and 4 bytes left, the text
        // has 4 characters.
        str.resize(static_cast<std::size_t>(in.gcount()));
        return;
    }
    char terminator;
    // The zero byte must be consumed, or the next primitive would start one byte early.
    in.read(&terminator, 1);
}

void read_string(std::istream & in, ZBL::Path & path) {
    std::string text;
    read_string(in, text);
    // Also reached after an early end, in which case the path gets the partial or empty text; an
    // exception leaves it as it was.
    path = text;
}

void write_vector(std::ostream & out, const std::vector<int> & vec) {
    static_assert(sizeof(int) == 4, "ints of result files have 4 bytes");
    writeRaw(out, vec);
}

void write_vector(std::ostream & out, const std::vector<double> & vec) {
    writeRaw(out, vec);
}

void write_vector(std::ostream & out, const std::vector<ElementGeometry> & vec) {
    // Bytes 4 to 7 and 36 to 39 are padding; the offsets must match those of the reader for the
    // same row type.
    writeRows(out, vec, [](unsigned char * p, const ElementGeometry & e) {
        putInt(p, e.number);
        putDouble(p + 8, e.x);
        putDouble(p + 16, e.y);
        putInt(p + 24, e.i);
        putInt(p + 28, e.j);
        putInt(p + 32, e.material);
    });
}

void write_vector(std::ostream & out, const std::vector<SidesGeometry> & vec) {
    writeRows(out, vec, [](unsigned char * p, const SidesGeometry & s) {
        putInt(p, s.number);
        putDouble(p + 8, s.x);
        putDouble(p + 16, s.y);
        putInt(p + 24, s.i);
        putInt(p + 28, s.j);
        p[32] = s.vertical ? 1 : 0;
    });
}

void read_vector(std::istream & in, std::vector<int> & vec) {
    readRaw(in, vec);
}

void read_vector(std::istream & in, std::vector<double> & vec) {
    readRaw(in, vec);
}

void read_vector(std::istream & in, std::vector<ElementGeometry> & vec) {
    readRows(in, vec, [](const unsigned char * p, ElementGeometry & e) {
        e.number = getInt(p);
        e.x = getDouble(p + 8);
        e.y = getDouble(p + 16);
        e.i = getInt(p + 24);
        e.j = getInt(p + 28);
        e.material = getInt(p + 32);
    });
}

void read_vector(std::istream & in, std::vector<SidesGeometry> & vec) {
    readRows(in, vec, [](const unsigned char * p, SidesGeometry & s) {
        s.number = getInt(p);
        s.x = getDouble(p + 8);
        s.y = getDouble(p + 16);
        s.i = getInt(p + 24);
        s.j = getInt(p + 28);
        // The writer stores 1 or 0, but every nonzero byte is read as true.
        s.vertical = (p[32] != 0);
    });
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
