/*
 * Writes and reads texts and numbers behind a 32-bit count that is split and joined with shifts. A
 * text is read in a fixed order: the count, its comparison with the caller's limit, the bytes into
 * a local string, and a swap into the caller's string near the end. The functions in detail supply
 * the count and raw-byte steps to the vector templates, which do their own growing and swapping.
 */
#include "base/BinaryStream.h"

#include "base/Exception.h"

#include <algorithm>

namespace ZBL {

namespace {

const char * const ERR_READ = "Error reading from input stream!";

/// Reads a little-endian 32-bit count; false when fewer than 4 bytes were left.
bool readCount(std::istream & in, std::uint32_t & n) {
    // The bytes are unsigned so that values above 0x7F are not sign-extended when widened below.
    unsigned char buf[4];
    if (!in.read(reinterpret_cast<char *>(buf), 4))
        return false;
    // The bytes 2C 01 00 00 give 44 + 1 * 256 = 300.
    n = static_cast<std::uint32_t>(buf[0]) | (static_cast<std::uint32_t>(buf[1]) << 8) |
        (static_cast<std::uint32_t>(buf[2]) << 16) | (static_cast<std::uint32_t>(buf[3]) << 24);
    return true;
}

/// Reads \a n bytes into \a text, growing it block by block as the data
/// arrives; false when the stream ends early.
bool readBytes(std::istream & in, std::string & text, std::size_t n) {
    const std::size_t BLOCK = 1u << 20;
    text.clear();
    std::size_t done = 0;
    while (done < n) {
        // For n = 2500000 the chunks are 1048576, 1048576 and 402848 bytes, so a false count on a
        // short stream fails after at most one block too many.
        std::size_t chunk = std::min(BLOCK, n - done);
        text.resize(done + chunk);
        if (!in.read(&text[done], static_cast<std::streamsize>(chunk)))
            return false;
        done += chunk;
    }
    return true;
}

} // namespace


void write_string_binary(std::ostream & out, const std::string & str) {
    detail::write_binary_count(out, static_cast<std::uint32_t>(str.size()));
    if (!str.empty())
        out.write(str.data(), static_cast<std::streamsize>(str.size()));
}


void read_string_binary(std::istream & in, std::string & str, unsigned int maxLength) {
    const char * const FUNC_ID = "[read_string_binary]";
    std::uint32_t n = 0;
    if (!readCount(in, n))
        throw Exception(std::string(ERR_READ), FUNC_ID);
    if (n > maxLength)
        throw Exception(std::string("String length exceeds given maximum!"), FUNC_ID);
    std::string text;
    if (!readBytes(in, text, n))
        throw Exception(std::string(ERR_READ), FUNC_ID);
    str.swap(text);
}


void read_string_binary_with_termination_character(std::istream & in, std::string & str, unsigned int maxLength) {
    const char * const FUNC_ID = "[read_string_binary_with_termination_character]";
    std::uint32_t n = 0;
    if (!readCount(in, n))
        throw Exception(std::string(ERR_READ), FUNC_ID);
    if (n > maxLength)
        throw Exception(std::string("String length exceeds given maximum!"), FUNC_ID);
    // Zero must be refused before n - 1 is formed, because the unsigned subtraction would wrap to
    // 4294967295.
    if (n == 0)
        throw Exception(std::string("Invalid string length, must be > 0!"), FUNC_ID);
    std::string text;
    // For "abc" the count is 4: three bytes go into text and the fourth is read separately, so the
    // terminator does not become part of the string.
    if (!readBytes(in, text, n - 1))
        throw Exception(std::string(ERR_READ), FUNC_ID);
    char terminator = 0;
    if (!in.get(terminator))
        throw Exception(std::string(ERR_READ), FUNC_ID);
    str.swap(text);
    if (terminator != 0)
        throw Exception(std::string("Invalid string format, missing termination character!"), FUNC_ID);
}


namespace detail {

void write_binary_count(std::ostream & out, std::uint32_t n) {
    const char buf[4] = { static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                          static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF) };
    out.write(buf, 4);
}


std::uint32_t read_vector_count(std::istream & in, unsigned int maxCount) {
    std::uint32_t n = 0;
    // Both exceptions carry the name of read_vector_binary, the template that calls this helper.
    if (!readCount(in, n))
        throw Exception(std::string(ERR_READ), "[read_vector_binary]");
    if (n > maxCount)
        throw Exception(std::string("Vector length exceeds given maximum!"), "[read_vector_binary]");
    return n;
}


void read_vector_data(std::istream & in, char * dest, std::size_t bytes) {
    // A short read sets the stream's fail state, which makes the test true; dest may then be
    // partly filled, which is why the template passes a local vector.
    if (!in.read(dest, static_cast<std::streamsize>(bytes)))
        throw Exception(std::string(ERR_READ), "[read_vector_binary]");
}

} // namespace detail

} // namespace ZBL
