/*
 * Identifies a file as binary or text by its first two words and extracts a major and minor
 * version from the next two. Version::read() takes all words through readWord(), which moves the
 * stream forward, so the order of reads is the file layout. Wrong or missing magic words throw,
 * while a missing version leaves 0.0.
 */
#include "base/FileHeader.h"

#include <istream>

#include "base/Exception.h"

namespace ZBL {

namespace {

// Reads four bytes as a little-endian word; false when the stream ends first.
bool readWord(std::istream & in, unsigned char bytes[4], std::uint32_t & word) {
    // Cleared first, so a short read leaves zeros rather than undefined bytes in the word.
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
    in.read(reinterpret_cast<char *>(bytes), 4);
    // Shifting makes the result independent of the host's byte order: bytes 01 02 00 00 give
    // 0x0201.
    word = static_cast<std::uint32_t>(bytes[0])
         | (static_cast<std::uint32_t>(bytes[1]) << 8)
         | (static_cast<std::uint32_t>(bytes[2]) << 16)
         | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return in.gcount() == 4;
}

// Hundreds, tens and units digits in bytes 1 to 3 of a text-form word.
int digitsValue(const unsigned char bytes[4]) {
    return (bytes[1] - '0') * 100 + (bytes[2] - '0') * 10 + (bytes[3] - '0');
}

} // namespace

void Version::read(std::istream & in,
                   std::uint32_t magicNumberBinaryFirst, std::uint32_t magicNumberBinarySecond,
                   std::uint32_t magicNumberASCIIFirst, std::uint32_t magicNumberASCIISecond,
                   bool & isBinary, int & majorVersion, int & minorVersion)
{
    const char * const FUNC_ID = "[Version::read]";
    majorVersion = 0;
    minorVersion = 0;
    unsigned char bytes[4];
    std::uint32_t word = 0;
    if (!readWord(in, bytes, word))
        throw Exception("Invalid magic header or unknown file format.", FUNC_ID);

    if (word == magicNumberBinaryFirst) {
        if (!readWord(in, bytes, word) || word != magicNumberBinarySecond)
            throw Exception("Wrong second magic number!", FUNC_ID);
        isBinary = true;
        if (readWord(in, bytes, word)) {
            // Both numbers must be taken before the next readWord() overwrites the buffer.
            majorVersion = bytes[0];
            minorVersion = bytes[1];
        }
        readWord(in, bytes, word); // not interpreted
    }
    else if (word == magicNumberASCIIFirst) {
        if (!readWord(in, bytes, word) || word != magicNumberASCIISecond)
            throw Exception("Wrong second magic number!", FUNC_ID);
        isBinary = false;
        // A second buffer keeps the major digits intact while the minor word is read.
        unsigned char minorBytes[4];
        const bool majorRead = readWord(in, bytes, word);
        const bool minorRead = readWord(in, minorBytes, word);
        if (majorRead && minorRead) {
            const unsigned int a = static_cast<unsigned int>(digitsValue(bytes));
            const unsigned int b = static_cast<unsigned int>(digitsValue(minorBytes));
            // Packs major above minor in one number: digits 001 and 012 give 1 * 256 + 12 = 268,
            // which splits back into 1 and 12.
            const unsigned int combined = (a << 8) | b;
            majorVersion = static_cast<int>((combined >> 8) & 0xFFu);
            minorVersion = static_cast<int>(combined & 0xFFu);
        }
    }
    else {
        throw Exception("Invalid magic header or unknown file format.", FUNC_ID);
    }
}

} // namespace ZBL
