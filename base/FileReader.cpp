#include "base/FileReader.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <locale>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/NotificationHandler.h"
#include "platform/UserFolders.h"

namespace ZBL {

void FileReaderDataProcessorLinesVector::processLine(const std::string & line) {
    try {
        m_target->push_back(line);
    }
    catch (std::exception & ex) {
        throw Exception(FormatString("Error in FileReaderDataProcessorLinesVector::processLine.\n %1").arg(ex.what()),
                        "[FileReaderDataProcessorLinesVector::processLine]");
    }
}


FileReader::FileReader(const Path & fname, unsigned int bufSize) :
    filename(fname),
    bufferSize(bufSize),
    buffer(bufSize, '\0'),
    filePos(0)
{
}

FileReader::~FileReader() {
    if (stream.is_open())
        stream.close();
}

bool FileReader::valid() {
    if (!filename.isRegularFile())
        return false;
    if (stream.is_open()) {
        stream.clear();
        stream.seekg(0);
    }
    else {
        stream.rdbuf()->pubsetbuf(buffer.empty() ? nullptr : buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // file names are UTF-8 on this platform: the path text is the name
        stream.open(filename.str(), std::ios::in | std::ios::binary);
    }
    return stream.is_open();
}

std::vector<unsigned char> FileReader::firstBytes(unsigned int n) {
    const char * const FUNC_ID = "[FileReader::firstBytes]";
    if (!valid())
        throw Exception("Invalid file path or error opening file for reading.", FUNC_ID);
    std::vector<unsigned char> bytes(n, 0);
    stream.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(n));
    const std::streamsize got = stream.gcount();
    stream.clear();
    stream.seekg(0);
    if (got < static_cast<std::streamsize>(n))
        throw Exception("Error reading requested number of bytes from file.", FUNC_ID);
    return bytes;
}

int FileReader::readFirst(int maxLines, unsigned int headerSize, NotificationHandler * notify) {
    const char * const FUNC_ID = "[FileReader::readFirst]";
    if (!valid())
        throw Exception(FormatString("Cannot open input file: %1").arg(filename), FUNC_ID);
    try {
        std::vector<unsigned char> first = firstBytes(4);
        const int bom = getBOM(first);
        if (bom != BOM_NONE)
            headerSize = std::max(headerSize, BOMLength(bom));
    }
    catch (Exception & ex) {
        throw Exception(ex, FormatString("Error reading file header from file: %1.").arg(filename), FUNC_ID);
    }
    if (headerSize != 0) {
        stream.ignore(static_cast<std::streamsize>(headerSize));
        if (stream.bad()) {
            filePos = -1;
            throw Exception(FormatString("Error reading %1 first bytes of file: %2").arg(headerSize).arg(filename), FUNC_ID);
        }
        if (stream.eof()) {
            message(FormatString("No further content after reading %1 first bytes of file: %2").arg(headerSize).arg(filename),
                    MSG_WARNING, FUNC_ID, -1);
            filePos = -1;
            return 2;
        }
    }
    try {
        lines.clear();
        if (lines.capacity() < 10000)
            lines.reserve(10000);
        FileReaderDataProcessorLinesVector processor(&lines);
        filePos = readFunct(stream, &processor, bufferSize, std::vector<std::string>(), maxLines, notify, 0);
        if (stream.eof())
            return 2;
        if (filePos == -1)
            throw Exception("Wrong position in stream after reading lines from file.", FUNC_ID);
        return 0;
    }
    catch (Exception & ex) {
        throw Exception(ex, FormatString("Error reading file: %1").arg(filename), FUNC_ID);
    }
}

namespace {

// True when the line's first text after blanks and tabs is the first
// occurrence of one of the marker words.
bool matchesMarker(const std::string & line, const std::vector<std::string> & markers) {
    const std::string::size_type first = line.find_first_not_of(" \t");
    for (const std::string & w : markers) {
        std::string::size_type pos = line.find(w);
        if (pos != std::string::npos && pos == first)
            return true;
    }
    return false;
}

inline bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The first CR or LF in [p, end), or end. Lines are short compared with the
// cost of a library call per line, so the search is inline: 16 bytes at a
// time where SSE2 is available.
inline const char * findLineEnd(const char * p, const char * end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned int>(mask));
        p += 16;
    }
#endif
    while (p < end && !isLineEnd(*p))
        ++p;
    return p;
}

// Line buffers reserve at most this many bytes in advance.
const std::int64_t MAX_LINE_RESERVE = 20000000;

// The number of bytes from \a pos to the end of \a in, or -1 when the stream
// cannot tell; the stream is left at \a pos.
std::int64_t streamRest(std::istream & in, std::int64_t pos) {
    // through the buffer, so that a stream that cannot seek keeps its state
    std::streambuf * buf = in.rdbuf();
    const std::int64_t end = static_cast<std::int64_t>(buf->pubseekoff(0, std::ios::end, std::ios::in));
    if (end < 0)
        return -1;
    buf->pubseekpos(static_cast<std::streampos>(pos), std::ios::in);
    return end >= pos ? end - pos : -1;
}

// CR LF and LF CR form one line end.
inline bool completesPair(char first, char second) {
    return (first == '\r' && second == '\n') || (first == '\n' && second == '\r');
}

} // namespace

std::int64_t FileReader::readFunct(std::istream & in, AbstractFileReaderDataProcessor * processor,
                                   unsigned int blockSize, const std::vector<std::string> & lastLineTokens,
                                   int maxLines, NotificationHandler * notify, std::int64_t fileSize,
                                   bool deliverLastLine)
{
    const char * const FUNC_ID = "[FileReader::readFunct]";
    if (processor == nullptr)
        throw Exception("Data processor not valid", FUNC_ID);

    // The character before the start decides whether the first character
    // completes a line-end pair.
    std::int64_t p0 = -1;
    char prev = 0;
    if (!in.fail()) {
        p0 = static_cast<std::int64_t>(in.tellg());
        if (p0 > 0) {
            in.seekg(p0 - 1);
            char c = 0;
            if (in.get(c))
                prev = c;
        }
    }
    if (in.fail() || in.bad() || p0 == -1)
        throw Exception("Invalid input stream state", FUNC_ID);

    if (blockSize == 0)
        blockSize = 4096; // a block of nothing would never reach the end
    // the padding after the block lets a line view's processor read past
    // the end of a line at the block's end too
    std::vector<char> block(static_cast<std::size_t>(blockSize) + AbstractFileReaderDataProcessor::LINE_VIEW_PADDING);
    // Room for the longest line the rest of the file can hold, up to 20 MB
    // (longer lines grow the buffer as they come); an unknown size gets the
    // size of one block.
    std::int64_t rest = (fileSize > 0) ? fileSize - p0 : streamRest(in, p0);
    std::string line;
    line.reserve(static_cast<std::size_t>(std::min<std::int64_t>(std::max<std::int64_t>(rest, 0),
                                                                 MAX_LINE_RESERVE)));

    int target = -1;
    if (maxLines != 0) {
        const int count = processor->lineCount();
        if (count != -1)
            target = maxLines + count;
    }
    // Lines as byte ranges where the processor takes them so; a line that
    // runs over the end of a block is gathered in \a line first.
    const bool views = processor->takesLineViews();
    std::vector<char> padded;   // a gathered line with the padding after it
    auto deliver = [processor, views, &padded](const std::string & text) {
        if (views) {
            padded.resize(text.size() + AbstractFileReaderDataProcessor::LINE_VIEW_PADDING);
            std::memcpy(padded.data(), text.data(), text.size());
            processor->processLineView(padded.data(), padded.data() + text.size());
        }
        else {
            processor->processLine(text);
        }
    };
    // A line end that was the last character of a block and still waits for
    // its possible second character (CR of CR LF, LF of LF CR).
    char openLineEnd = isLineEnd(prev) ? prev : 0;

    std::int64_t pos = p0;
    bool readError = false;
    try {
        while (!in.eof()) {
            in.read(block.data(), static_cast<std::streamsize>(blockSize));
            const std::size_t count = static_cast<std::size_t>(in.gcount());
            // a failed read that is not the end of the file: the bytes that
            // came are still handed on, then the reading ends
            readError = in.bad() || (in.fail() && !in.eof());
            if (count == 0)
                break;

            const char * const begin = block.data();
            const char * const end = begin + count;
            const char * p = begin;
            if (openLineEnd != 0 && completesPair(openLineEnd, *p))
                ++p;
            openLineEnd = 0;

            while (p < end) {
                const char * q = findLineEnd(p, end);
                if (q == end) {
                    line.append(p, static_cast<std::size_t>(end - p));
                    break;
                }
                if (views && line.empty()) {
                    // the whole line lies in the block: handed on where it is
                    processor->processLineView(p, q);
                    if (!lastLineTokens.empty() && matchesMarker(std::string(p, q), lastLineTokens))
                        return pos + (q - begin);
                }
                else {
                    line.append(p, static_cast<std::size_t>(q - p));
                    deliver(line);
                    if (!lastLineTokens.empty() && matchesMarker(line, lastLineTokens))
                        return pos + (q - begin);
                    line.clear();
                }
                if (notify != nullptr) {
                    if (fileSize > 0)
                        notify->notify(static_cast<double>(pos + static_cast<std::int64_t>(count)) / static_cast<double>(fileSize));
                    else
                        notify->notify();
                }
                const char * next = q + 1;
                if (next < end) {
                    if (completesPair(*q, *next))
                        ++next;
                }
                else {
                    openLineEnd = *q;
                }
                if (target != -1 && processor->lineCount() >= target)
                    return pos + (next - begin);
                p = next;
            }
            pos += static_cast<std::int64_t>(count);
            if (readError)
                break;
        }
        if (!readError && deliverLastLine && !line.empty()) {
            // the last line of a file without a final line end
            deliver(line);
            if (notify != nullptr) {
                if (fileSize > 0)
                    notify->notify(static_cast<double>(pos) / static_cast<double>(fileSize));
                else
                    notify->notify();
            }
        }
    }
    catch (Exception & ex) {
        throw Exception(ex, "Error reading file.", FUNC_ID);
    }
    catch (std::exception & ex) {
        throw Exception(ex.what(), FUNC_ID);
    }
    if (readError)
        throw Exception("Error reading file.", FUNC_ID);
    return pos;
}

std::int64_t FileReader::readAll(const Path & fname, AbstractFileReaderDataProcessor * processor,
                                 const std::vector<std::string> & lastLineTokens, unsigned int skipBytes,
                                 NotificationHandler * notify)
{
    // Blocks of 64 KiB: with 4 KiB blocks one system call per 4 KiB costs
    // about a third of the reading time of a large file.
    const unsigned int BLOCK_SIZE = 65536;
    std::vector<char> streamBuffer(BLOCK_SIZE);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(streamBuffer.data(), static_cast<std::streamsize>(streamBuffer.size()));
    const std::int64_t size = fname.fileSize();
    // a device or a pipe would be read without end (or block the open); a
    // folder opens and fails at its first read
    if (fname.isRegularFile() || fname.isDirectory())
        in.open(fname.str(), std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw Exception(FormatString("Cannot open input file '%1' for reading").arg(fname), "[FileReader::readAll]");

    std::vector<unsigned char> first(4, 0);
    in.read(reinterpret_cast<char *>(first.data()), 4);
    in.clear();
    in.seekg(0);
    const int bom = getBOM(first);
    if (bom != BOM_NONE)
        skipBytes = std::max(skipBytes, BOMLength(bom));
    if (skipBytes != 0)
        in.seekg(static_cast<std::streamoff>(skipBytes));
    return readFunct(in, processor, BLOCK_SIZE, lastLineTokens, 0, notify, size);
}

std::int64_t FileReader::readAll(const Path & fname, std::vector<std::string> & lines,
                                 const std::vector<std::string> & lastLineTokens, unsigned int skipBytes,
                                 NotificationHandler * notify)
{
    FileReaderDataProcessorLinesVector processor(&lines);
    return readAll(fname, &processor, lastLineTokens, skipBytes, notify);
}

int FileReader::getBOM(const std::vector<unsigned char> & bytes) {
    if (bytes.size() < 4)
        return BOM_NONE;
    const unsigned char b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF)
        return 0;
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0x00 && b3 == 0x00)
        return 4;
    if (b0 == 0xFE && b1 == 0xFF)
        return 1;
    if (b0 == 0xFF && b1 == 0xFE)
        return 2;
    if (b0 == 0x00 && b1 == 0x00 && b2 == 0xFE && b3 == 0xFF)
        return 3;
    if (b0 == 0x2B && b1 == 0x2F && b2 == 0x76 && (b3 == 0x38 || b3 == 0x39 || b3 == 0x2B || b3 == 0x2F))
        return 5;
    if (b0 == 0xF7 && b1 == 0x64 && b2 == 0x4C)
        return 6;
    if (b0 == 0xDD && b1 == 0x73 && b2 == 0x66 && b3 == 0x73)
        return 7;
    if (b0 == 0x0E && b1 == 0xFE && b2 == 0xFF)
        return 8;
    if (b0 == 0xFB && b1 == 0xEE && b2 == 0x28)
        return b3 == 0xFF ? 10 : 9;
    if (b0 == 0x84 && b1 == 0x31 && b2 == 0x95 && b3 == 0x33)
        return 11;
    return BOM_NONE;
}

unsigned int FileReader::BOMLength(int bom) {
    static const unsigned int LENGTHS[] = { 3, 2, 2, 4, 4, 4, 3, 4, 3, 3, 4, 4, 0 };
    if (bom < 0 || bom > 12)
        return 0;
    return LENGTHS[bom];
}

int file_number_suffix(const Path & fname) {
    const std::string text = fname.withoutExtension().str();
    const std::string::size_type pos = text.rfind('_');
    if (pos == std::string::npos)
        return 0;
    std::istringstream is(text.substr(pos + 1));
    is.imbue(std::locale::classic());
    int value = 0;
    if (!(is >> value))
        return 0;
    return value;
}

Path appDataDirectory() {
    // The program's data folder lies directly below the user's
    // application-data folder.
    const std::string dataFolder = PLATFORM::userDataFolder();
    if (dataFolder.empty())
        return Path();
    const std::string::size_type pos = dataFolder.rfind('/');
    if (pos == std::string::npos || pos == 0)
        return Path();
    return Path(dataFolder.substr(0, pos));
}

} // namespace ZBL
