#ifndef BASE_BINARYSTREAM_H
#define BASE_BINARYSTREAM_H

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

/*! Binary forms of texts and vectors of numbers used by the binary files.

    All integers are little-endian, without padding:
    - counted text:    uint32 n, then n bytes (no terminator);
    - terminated text: uint32 n (bytes that follow, terminator included, >= 1),
                       n-1 bytes, then a zero byte;
    - counted vector:  uint32 n, then n values (doubles: 8 bytes IEEE 754 each).

    Every reader checks the count against a maximum given by the caller before
    it allocates, and throws a ZBL::Exception when the stream ends early; after
    a failure the target is unchanged (except for a terminated text without
    its terminator, which keeps the characters read).
*/
namespace ZBL {

#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
#error "The binary file forms are written in the byte order of a little-endian host."
#endif

/*! Writes \a str as a counted text. Write errors show in the stream's state. */
void write_string_binary(std::ostream & out, const std::string & str);

/*! Reads a counted text into \a str.
    Throws ZBL::Exception at "[read_string_binary]":
    - "Error reading from input stream!" when the count or the text cannot be read,
    - "String length exceeds given maximum!" when the count is above \a maxLength. */
void read_string_binary(std::istream & in, std::string & str, unsigned int maxLength);

/*! Reads a terminated text into \a str; \a maxLength bounds the count
    including the terminator.
    Throws ZBL::Exception at "[read_string_binary_with_termination_character]":
    "Error reading from input stream!", "String length exceeds given maximum!",
    "Invalid string length, must be > 0!" and
    "Invalid string format, missing termination character!". */
void read_string_binary_with_termination_character(std::istream & in, std::string & str, unsigned int maxLength);

namespace detail {

/*! Writes a 32-bit count, little-endian. */
void write_binary_count(std::ostream & out, std::uint32_t n);

/*! Reads the count of a counted vector and checks it against \a maxCount;
    throws the exceptions of read_vector_binary(). */
std::uint32_t read_vector_count(std::istream & in, unsigned int maxCount);

/*! Reads \a bytes bytes into \a dest; throws "Error reading from input stream!"
    at "[read_vector_binary]" when the stream ends early. */
void read_vector_data(std::istream & in, char * dest, std::size_t bytes);

} // namespace detail

/*! Writes \a vec as a counted vector. The program uses it with doubles. */
template <typename T>
void write_vector_binary(std::ostream & out, const std::vector<T> & vec) {
    static_assert(std::is_arithmetic<T>::value, "binary vectors hold numbers only");
    detail::write_binary_count(out, static_cast<std::uint32_t>(vec.size()));
    if (!vec.empty())
        out.write(reinterpret_cast<const char *>(vec.data()),
                  static_cast<std::streamsize>(vec.size() * sizeof(T)));
}

/*! Reads a counted vector into \a vec.
    Throws ZBL::Exception at "[read_vector_binary]":
    - "Error reading from input stream!" when the count or the values cannot be read,
    - "Vector length exceeds given maximum!" when the count is above \a maxCount. */
template <typename T>
void read_vector_binary(std::istream & in, std::vector<T> & vec, unsigned int maxCount) {
    static_assert(std::is_arithmetic<T>::value, "binary vectors hold numbers only");
    std::uint32_t n = detail::read_vector_count(in, maxCount);
    std::vector<T> values;
    // Grow in blocks while the data arrives, so that a damaged count on a
    // short stream does not allocate the whole claimed size up front.
    const std::size_t BLOCK = (1u << 20) / sizeof(T);
    std::size_t done = 0;
    while (done < n) {
        std::size_t chunk = std::min<std::size_t>(BLOCK, n - done);
        values.resize(done + chunk);
        detail::read_vector_data(in, reinterpret_cast<char *>(values.data() + done), chunk * sizeof(T));
        done += chunk;
    }
    vec.swap(values);
}

} // namespace ZBL

#endif // BASE_BINARYSTREAM_H
