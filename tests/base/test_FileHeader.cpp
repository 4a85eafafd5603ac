// Header check of the version-6 files.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "base/Exception.h"
#include "base/FileHeader.h"

namespace {

// Packs four characters with the first in the lowest byte: "Q6OB" gives 0x424F3651. The casts to
// unsigned char keep a character above 0x7F from spreading its sign into the higher bytes. The
// text must hold at least four characters.
std::uint32_t magic(const char * text) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0]))
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8)
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16)
         | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24);
}

struct Result {
    bool binary = false;
    // The tests expect -7 nowhere, so a version that read never assigned stands out from one it
    // set to 0.
    int major = -7;
    int minor = -7;
    std::string error;
    std::string location;
    std::streamoff after = -1;
};

Result readHeader(const std::string & bytes) {
    std::istringstream in(bytes);
    Result r;
    try {
        ZBL::Version::read(in, magic("Q6OB"), magic("ZIZ!"), magic("Q6OA"), magic("ZIZ!"), r.binary, r.major, r.minor);
        // Reached only when read returns, so after keeps its -1 when the header is refused.
        r.after = in.tellg();
    }
    catch (ZBL::Exception & ex) {
        r.error = ex.what();
        r.location = ex.location();
    }
    return r;
}

} // namespace

TEST(FileHeader, TextForm) {
    Result r = readHeader(std::string("Q6OAZIZ!x006x001") + "rest");
    EXPECT_EQ("", r.error);
    EXPECT_FALSE(r.binary);
    EXPECT_EQ(6, r.major);
    EXPECT_EQ(1, r.minor);
    EXPECT_EQ(16, r.after);
    // A blank may stand in place of the "x", and the digits are decimal: " 045" gives 45, not
    // octal 37.
    r = readHeader("Q6OAZIZ! 123 045");
    EXPECT_EQ(123, r.major);
    EXPECT_EQ(45, r.minor);
}

TEST(FileHeader, BinaryForm) {
    // bytes 10 to 15 are not interpreted
    for (const std::string & tail : { std::string("\0\0\0\0\0\0", 6), std::string("\xff\x12" "abcd", 6) }) {
        // The prefix is 8 magic bytes plus one byte each for major and minor; the 6-byte tail
        // fills the header up to 16.
        Result r = readHeader(std::string("Q6OBZIZ!\x06\x01", 10) + tail + "rest");
        EXPECT_EQ("", r.error);
        EXPECT_TRUE(r.binary);
        EXPECT_EQ(6, r.major);
        EXPECT_EQ(1, r.minor);
        EXPECT_EQ(16, r.after);
    }
}

TEST(FileHeader, Errors) {
    struct Case { std::string bytes; const char * error; };
    const Case cases[] = {
        { "Q6OAZIZ?x006x001", "Wrong second magic number!" },
        { std::string("Q6OBZIZ?\x06\x01\0\0\0\0\0\0", 16), "Wrong second magic number!" },
        { "XXXXZIZ!x006x001", "Invalid magic header or unknown file format." },
        { "Q6", "Invalid magic header or unknown file format." },       // cut short
        { "Q6OAZI", "Wrong second magic number!" },
        { "", "Invalid magic header or unknown file format." },
    };
    for (const Case & c : cases) {
        Result r = readHeader(c.bytes);
        EXPECT_EQ(c.error, r.error) << c.bytes;
        EXPECT_EQ("[Version::read]", r.location);
    }
    // a header cut short inside the version leaves the version at 0
    Result r = readHeader("Q6OAZIZ!x006");
    EXPECT_EQ("", r.error);
    // The 0 replaces the starting -7 although the major field "x006" is complete, and no exception
    // is thrown.
    EXPECT_EQ(0, r.major);
    EXPECT_EQ(0, r.minor);
}
