/*
 * Writes and reads texts and lists of texts in a binary stream, converting between UTF-8 in memory
 * and ANSI in the stream. A list is a 32-bit count followed by its texts, each with its own
 * length. The readers check each number before using it and throw StringReadError when it does not
 * fit.
 */
#include "post_processor/chart_model/CountedText.h"

#include <cstdint>

#include "base/Encoding.h"
#include "post_processor/chart_model/StringReadError.h"
#include "post_processor/data/BinaryBuffer.h"

int writeAnsiString(const std::string & text, std::ostream & stream) {
    const std::string ansi = ZBL::WstringToANSI(ZBL::UTF8ToWstring(text), false);
    // The length leaves out the closing zero that follows the bytes: "abc" is written as 3 and
    // four bytes, and the result is 4.
    binary_buffer::writeInt32(stream, static_cast<std::int32_t>(ansi.size()));
    stream.write(ansi.c_str(), static_cast<std::streamsize>(ansi.size() + 1));
    return static_cast<int>(ansi.size() + 1);
}

std::string readAnsiString(std::istream & stream) {
    std::int32_t length = 0;
    if (!binary_buffer::readInt32(stream, length))
        throw StringReadError("Wrong stringsize");
    // The limit is tested before length + 1 is formed and before memory is reserved.
    if (length < 0 || length > MAX_COUNTED_TEXT || !binary_buffer::countFits(stream, length + 1, 1))
        throw StringReadError("Wrong stringsize");
    std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
    stream.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    if (stream.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw StringReadError("Wrong stringsize");
    // Passing c_str() ends the text at its first zero byte.
    return ZBL::WstringToUTF8(ZBL::ANSIToWstring(bytes.c_str(), false));
}

void writeStrings(const std::vector<std::string> & texts, std::ostream & stream) {
    binary_buffer::writeInt32(stream, static_cast<std::int32_t>(texts.size()));
    for (const std::string & text : texts)
        writeAnsiString(text, stream);
}

int readStrings(std::vector<std::string> & texts, std::istream & stream) {
    texts.clear();
    std::int32_t count = 0;
    if (!binary_buffer::readInt32(stream, count))
        throw StringReadError("Too much strings");
    if (count < 0 || count > MAX_TEXT_LIST)
        throw StringReadError("Too much strings");
    // When a text fails, the exception leaves the ones read before it in the list.
    for (std::int32_t i = 0; i < count; ++i)
        texts.push_back(readAnsiString(stream));
    return count;
}
