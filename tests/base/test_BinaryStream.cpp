/*
 * Pins down the byte layout and the failure behaviour of the binary string and vector functions,
 * using in-memory streams. The writers' output is compared with literal bytes, while the readers
 * get such bytes, or a writer's output, together with a maximum count. Calls that must fail mostly
 * run through exceptionText, so that the message and the reported location can both be compared.
 * Each test builds its own streams and targets, and some targets are reused on purpose to show
 * what a read replaces or keeps.
 */
#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "tests/support/ExceptionChecks.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ZBL;
using test_support::exceptionText;

namespace {

// Builds the string from an iterator range, so zero bytes are kept; a plain C string would end at
// the first one. The element type unsigned char lets values such as 0xFF be listed without a
// narrowing error.
std::string bytes(std::initializer_list<unsigned char> b) {
    return std::string(b.begin(), b.end());
}

const char * const TERM_ID = "[read_string_binary_with_termination_character]";

} // namespace

TEST(BinaryStream, CountedTextForm) {
    std::ostringstream out;
    write_string_binary(out, "abc");
    EXPECT_EQ(out.str(), bytes({ 3, 0, 0, 0, 'a', 'b', 'c' }));

    std::ostringstream empty;
    write_string_binary(empty, "");
    EXPECT_EQ(empty.str(), bytes({ 0, 0, 0, 0 }));

    // a count above 255 uses the higher bytes, little-endian
    std::ostringstream big;
    // 0x0102 is 258. Its two low bytes differ, so a swapped byte order would show up as 01 02.
    write_string_binary(big, std::string(0x0102, 'x'));
    EXPECT_EQ(big.str().substr(0, 4), bytes({ 0x02, 0x01, 0, 0 }));
}

TEST(BinaryStream, CountedTextRead) {
    // The old content shows that a read replaces the target and does not append to it.
    std::string s = "old";
    std::istringstream in(bytes({ 3, 0, 0, 0, 'a', 'b', 'c' }));
    // The maximum is inclusive: a count of 3 passes with a limit of 3.
    read_string_binary(in, s, 3);
    EXPECT_EQ(s, "abc");

    std::istringstream in2(bytes({ 3, 0, 0, 0, 'a', 'b', 'c' }));
    std::string loc;
    // The count 3 is checked against the limit 2 before any character is read. That is why the
    // stream stands at 4, with the three characters still unread, and s keeps the result of the
    // first read.
    EXPECT_EQ(exceptionText([&] { read_string_binary(in2, s, 2); }, &loc), "String length exceeds given maximum!");
    EXPECT_EQ(loc, "[read_string_binary]");
    EXPECT_EQ(s, "abc") << "target unchanged after a length error";
    EXPECT_EQ(in2.tellg(), 4) << "stream stands after the count";

    std::istringstream in3(bytes({ 0, 0, 0, 0 }));
    // s still holds "abc" here, so a count of zero has to clear it.
    read_string_binary(in3, s, 10);
    EXPECT_EQ(s, "");

    // binary content with NUL bytes is kept
    std::ostringstream out;
    // The explicit length 3 is needed, because a string made from the literal alone would end
    // before the NUL.
    write_string_binary(out, std::string("a\0b", 3));
    std::istringstream in4(out.str());
    read_string_binary(in4, s, 10);
    EXPECT_EQ(s, std::string("a\0b", 3));
}

TEST(BinaryStream, ShortStreamsThrow) {
    // fewer than 4 bytes for the count, or fewer data bytes than counted
    const std::string shortInputs[] = { "", bytes({ 3, 0 }), bytes({ 3, 0, 0, 0, 'a' }),
                                        bytes({ 0xFF, 0xFF, 0xFF, 0x7F }) };
    // The inputs hold no bytes, two of the four count bytes, one of three characters, and a count
    // of 0x7FFFFFFF with nothing behind it. The limit 0xFFFFFFFF lets each count pass, so the
    // short stream is the only possible cause of the exception.
    for (const std::string & data : shortInputs) {
        std::string s = "keep";
        std::istringstream in(data);
        std::string loc;
        EXPECT_EQ(exceptionText([&] { read_string_binary(in, s, 0xFFFFFFFFu); }, &loc),
                  "Error reading from input stream!");
        EXPECT_EQ(loc, "[read_string_binary]");
        EXPECT_EQ(s, "keep");

        std::istringstream in2(data);
        EXPECT_EQ(exceptionText([&] { read_string_binary_with_termination_character(in2, s, 0xFFFFFFFFu); }, &loc),
                  "Error reading from input stream!");
        EXPECT_EQ(loc, TERM_ID);

        std::vector<double> v = { 1.0 };
        std::istringstream in3(data);
        EXPECT_EQ(exceptionText([&] { read_vector_binary(in3, v, 0xFFFFFFFFu); }, &loc),
                  "Error reading from input stream!");
        EXPECT_EQ(loc, "[read_vector_binary]");
        EXPECT_EQ(v, std::vector<double>{ 1.0 });
    }
}

TEST(BinaryStream, TerminatedText) {
    std::string s;
    std::istringstream ok(bytes({ 4, 0, 0, 0, 'a', 'b', 'c', 0 }));
    // The count includes the terminator, so "abc" is stored with count 4. The limit is compared
    // with that count as well: 4 passes here, while 3 is refused in the table below.
    read_string_binary_with_termination_character(ok, s, 4);
    EXPECT_EQ(s, "abc");

    std::istringstream one(bytes({ 1, 0, 0, 0, 0 }));
    // A count of 1 is the shortest valid form, a terminator with no text. The old "x" must be gone
    // afterwards.
    s = "x";
    read_string_binary_with_termination_character(one, s, 4);
    EXPECT_EQ(s, "");

    // Each row breaks one rule only. A count of zero is an error here, although read_string_binary
    // accepts it, because there would be no room for the terminator.
    const struct { std::string data; unsigned int max; const char * text; } errors[] = {
        { bytes({ 4, 0, 0, 0, 'a', 'b', 'c', 'd' }), 10, "Invalid string format, missing termination character!" },
        { bytes({ 0, 0, 0, 0 }), 10, "Invalid string length, must be > 0!" },
        { bytes({ 4, 0, 0, 0, 'a', 'b', 'c', 0 }), 3, "String length exceeds given maximum!" },
    };
    for (const auto & e : errors) {
        std::istringstream in(e.data);
        std::string loc;
        EXPECT_EQ(exceptionText([&] { read_string_binary_with_termination_character(in, s, e.max); }, &loc), e.text);
        EXPECT_EQ(loc, TERM_ID);
    }
    // without its terminator the text keeps the characters read
    std::istringstream bad(bytes({ 4, 0, 0, 0, 'a', 'b', 'c', 'd' }));
    EXPECT_THROW(read_string_binary_with_termination_character(bad, s, 10), Exception);
    EXPECT_EQ(s, "abc");
}

TEST(BinaryStream, VectorFormAndRoundTrip) {
    std::ostringstream out;
    write_vector_binary(out, std::vector<double>{ 1.0, 2.0 });
    // Each value takes eight bytes, lowest byte first. 1.0 is 0x3FF0000000000000 and so ends in F0
    // 3F; 2.0 is 0x4000000000000000 and ends in 00 40.
    EXPECT_EQ(out.str(), bytes({ 2, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                 0, 0, 0, 0, 0, 0, 0, 0x40 }));

    // Three old values against two in the stream: the vector has to shrink as well as take the new
    // values.
    std::vector<double> v = { 7, 8, 9 };
    std::istringstream in(out.str());
    read_vector_binary(in, v, 2);
    EXPECT_EQ(v, (std::vector<double>{ 1.0, 2.0 }));

    std::ostringstream empty;
    write_vector_binary(empty, std::vector<double>());
    EXPECT_EQ(empty.str(), bytes({ 0, 0, 0, 0 }));
    std::istringstream in0(empty.str());
    read_vector_binary(in0, v, 5);
    EXPECT_TRUE(v.empty());

    // larger than one read block
    std::vector<double> large(300000);
    // Multiples of 0.5 in this range are exact, so the comparison needs no tolerance. No two
    // elements are equal, so a lost or repeated block would be noticed.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = 0.5 * static_cast<double>(i);
    std::stringstream io;
    write_vector_binary(io, large);
    std::vector<double> back;
    read_vector_binary(io, back, 300000);
    EXPECT_EQ(back, large);
}

TEST(BinaryStream, VectorCountAboveMaximum) {
    std::ostringstream out;
    write_vector_binary(out, std::vector<double>{ 1.0, 2.0, 3.0 });
    std::istringstream in(out.str());
    std::vector<double> v = { 5 };
    std::string loc;
    // Same contract as for strings: the count 3 is refused before any value is read, the target
    // keeps its 5, and the stream stands after the count.
    EXPECT_EQ(exceptionText([&] { read_vector_binary(in, v, 2); }, &loc), "Vector length exceeds given maximum!");
    EXPECT_EQ(loc, "[read_vector_binary]");
    EXPECT_EQ(v, std::vector<double>{ 5 });
    EXPECT_EQ(in.tellg(), 4);
}

TEST(BinaryStream, DamagedHugeCountOnShortStreamFailsCleanly) {
    // a count of 2^32-1 values with 16 bytes behind it: must fail with an
    // exception, not by allocating 32 GiB
    std::string data = bytes({ 0xFF, 0xFF, 0xFF, 0xFF }) + std::string(16, '\0');
    std::istringstream in(data);
    std::vector<double> v;
    // The limit equals the count, so the length check lets it pass and the missing data must cause
    // the exception. The 16 bytes would make two complete doubles, yet none of them may reach v.
    EXPECT_THROW(read_vector_binary(in, v, 0xFFFFFFFFu), Exception);
    EXPECT_TRUE(v.empty());

    std::istringstream in2(data);
    std::string s;
    EXPECT_THROW(read_string_binary(in2, s, 0xFFFFFFFFu), Exception);
    EXPECT_TRUE(s.empty());
}
