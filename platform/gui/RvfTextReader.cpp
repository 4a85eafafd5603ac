#include "platform/gui/RvfTextReader.h"

#include <cstdint>
#include <exception>

#include "base/Encoding.h"

namespace PLATFORM {

namespace {

// record types
const long VersionRecord = -8;
const long DocumentProperty = -9;   // text, paragraph and list styles, layout
const long BackgroundRecord = -7;
const long CheckpointRecord = -2;
const long BreakRecord = -1;        // a horizontal line between paragraphs
const long TabRecord = -12;

// item options
const long SameParagraph = 1;
const long LineBreakBefore = 4;
const long UnicodeText = 8;

const std::size_t MAX_HEADER = 512;         // a header line is a few numbers and a tag
const long MAX_DATA_LINES = 100000;
const long MAX_NUMBER = 1000000000;
const wchar_t PARAGRAPH_SEPARATOR = 0x2029;
const wchar_t LINE_SEPARATOR = 0x2028;
const wchar_t REPLACEMENT = 0xFFFD;

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;    ///< without CR LF
    std::size_t next = 0;   ///< the first byte after the line's LF
};

/*! The line starting at \a pos; false when no LF ends it within \a limit
    bytes (the last line of the bytes may end without one). */
bool lineAt(const std::string & b, std::size_t pos, std::size_t limit, Line & line) {
    if (pos >= b.size())
        return false;
    const std::size_t stop = limit < b.size() - pos ? pos + limit : b.size();
    std::size_t p = pos;
    while (p < stop && b[p] != '\n')
        ++p;
    if (p == stop && stop != b.size())
        return false;
    line.begin = pos;
    line.next = p < b.size() ? p + 1 : p;
    line.end = p > pos && b[p - 1] == '\r' ? p - 1 : p;
    return true;
}

struct Header {
    long type = 0;
    long lines = 0;
    long paragraph = 0;
    long options = 0;
    long format = 0;
};

/*! The leading whole numbers of a line, separated by single blanks; the rest
    of the line (a tag) is not read. */
std::vector<long> numbersOf(const std::string & b, const Line & line) {
    std::vector<long> numbers;
    std::size_t p = line.begin;
    while (p < line.end && numbers.size() < 12) {
        bool negative = false;
        if (b[p] == '-') {
            negative = true;
            ++p;
        }
        const std::size_t digits = p;
        long value = 0;
        while (p < line.end && b[p] >= '0' && b[p] <= '9' && p - digits < 10) {
            value = value * 10 + (b[p] - '0');
            ++p;
        }
        if (p == digits || value > MAX_NUMBER || (p < line.end && b[p] != ' '))
            break;
        numbers.push_back(negative ? -value : value);
        if (p < line.end)
            ++p;    // the blank
    }
    return numbers;
}

bool parseHeader(const std::string & b, const Line & line, bool withOptions, Header & h) {
    const std::vector<long> n = numbersOf(b, line);
    const std::size_t needed = withOptions ? 5 : 4;
    if (n.size() < needed)
        return false;
    std::size_t i = 0;
    h.type = n[i++];
    h.lines = n[i++];
    h.paragraph = n[i++];
    h.options = withOptions ? n[i++] : 0;
    h.format = n[i++];
    return h.type >= -1000 && h.type <= 100000 && h.lines >= 0 && h.lines <= MAX_DATA_LINES &&
           h.paragraph >= -1 && h.paragraph <= 100000 && h.options >= 0 && h.options <= 0xFFFF &&
           h.format >= 0 && h.format <= 16;
}

/*! A line that a record written as text may hold (printable bytes only). */
bool printableLine(const std::string & b, const Line & line) {
    for (std::size_t p = line.begin; p < line.end; ++p) {
        const unsigned char c = static_cast<unsigned char>(b[p]);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return false;
    }
    return true;
}

/*! A line of the Western code page as text; false for control characters
    and bytes that code nothing. */
bool ansiText(const std::string & b, const Line & line, std::wstring & text) {
    if (!printableLine(b, line))
        return false;
    try {
        text = ZBL::ANSIToWstring(b.substr(line.begin, line.end - line.begin), false);
    } catch (const std::exception &) {
        return false;
    }
    return text.find(REPLACEMENT) == std::wstring::npos;
}

/*! True when a UTF-16 code unit sequence decodes into printable text;
    appends it to \a text (paragraph separators kept). */
bool appendUtf16(const std::vector<std::uint16_t> & units, std::wstring & text) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        else if (c >= 0xDC00 && c < 0xE000) {
            return false;
        }
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF)
            return false;
        text.push_back(static_cast<wchar_t>(c));
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/*! A line of hexadecimal digits coding UTF-16 code units (little-endian). */
bool hexUnits(const std::string & b, const Line & line, std::vector<std::uint16_t> & units) {
    units.clear();
    const std::size_t n = line.end - line.begin;
    if (n == 0 || n % 4 != 0)
        return false;
    for (std::size_t p = line.begin; p < line.end; p += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k)
            if ((d[k] = hexDigit(b[p + static_cast<std::size_t>(k)])) < 0)
                return false;
        units.push_back(static_cast<std::uint16_t>((d[0] << 4 | d[1]) | (d[2] << 4 | d[3]) << 8));
    }
    return true;
}

/*! The reading of one document. */
class Reader {
public:
    explicit Reader(const std::string & bytes) : b(bytes) {}

    RvfTextReader::Result run() {
        std::size_t pos = 0;
        Line first;
        if (!lineAt(b, 0, MAX_HEADER, first))
            return result;
        const std::vector<long> version = numbersOf(b, first);
        if (!version.empty() && version[0] == VersionRecord) {
            if (version.size() < 3 || version[1] != 1 || version[2] < 0 || version[2] > 99)
                return result;
            withOptions = true;
            pos = first.next;
        }
        else {
            Header h;
            if (!parseHeader(b, first, false, h) && !parseHeader(b, first, true, h))
                return result;
            // without a version line the headers carry no item options
            withOptions = false;
        }
        result.outcome = RvfTextReader::Outcome::Complete;

        while (pos < b.size() && !full) {
            // blank lines between records
            if (b[pos] == '\r' || b[pos] == '\n') {
                ++pos;
                continue;
            }
            std::size_t next = 0;
            if (record(pos, next)) {
                pos = next;
                continue;
            }
            // a record that cannot be stepped over by its lines: on at the next
            // text record that reads cleanly
            pos = resync(pos);
        }
        if (result.leftOut > 0 || full)
            result.outcome = RvfTextReader::Outcome::Partial;
        return result;
    }

private:
    /*! Reads the record at \a pos; true with \a next after it, false when
        it could not be read or passed over (a left-out record is counted). */
    bool record(std::size_t pos, std::size_t & next) {
        Line header;
        Header h;
        if (!lineAt(b, pos, MAX_HEADER, header) || !parseHeader(b, header, withOptions, h)) {
            ++result.leftOut;
            return false;
        }
        if (h.type >= 0) {
            std::vector<std::wstring> lines;
            if (!textRecord(header, h, lines, next)) {
                ++result.leftOut;
                return false;
            }
            addLines(h, lines);
            return true;
        }
        if (h.type == TabRecord)
            add(L"\t", true);
        else if (h.type == BreakRecord)
            paragraphEnded = true;
        else if (h.type != DocumentProperty && h.type != BackgroundRecord && h.type != CheckpointRecord &&
                 h.type != VersionRecord)
            ++result.leftOut;   // a picture, table, control, bullet or object of its own
        // records written as text are passed over by their lines
        std::size_t p = header.next;
        for (long i = 0; i < h.lines; ++i) {
            Line data;
            if (!lineAt(b, p, b.size(), data) || !printableLine(b, data)) {
                next = header.next;
                return false;
            }
            p = data.next;
        }
        next = p;
        return true;
    }

    /*! The lines of the text record of \a header; false when its data is
        not text. */
    bool textRecord(const Line & header, const Header & h, std::vector<std::wstring> & lines, std::size_t & next) const {
        std::size_t p = header.next;
        if (h.options & UnicodeText) {
            std::vector<std::uint16_t> units;
            Line data;
            // written as hexadecimal digits, one line each
            if (h.lines > 0 && lineAt(b, p, b.size(), data) && hexUnits(b, data, units)) {
                for (long i = 0; i < h.lines; ++i) {
                    if (i > 0 && (!lineAt(b, p, b.size(), data) || !hexUnits(b, data, units)))
                        return false;
                    std::wstring text;
                    if (!appendUtf16(units, text) || text.find(PARAGRAPH_SEPARATOR) != std::wstring::npos)
                        return false;
                    lines.push_back(text);
                    p = data.next;
                }
                next = p;
                return true;
            }
            // or as the bytes themselves, each line ending in a paragraph separator
            long ended = 0;
            units.clear();
            while (ended < h.lines) {
                if (p + 1 >= b.size())
                    return false;
                const std::uint16_t u = static_cast<std::uint16_t>(static_cast<unsigned char>(b[p]) |
                                                                   static_cast<unsigned char>(b[p + 1]) << 8);
                p += 2;
                if (u == PARAGRAPH_SEPARATOR) {
                    std::wstring text;
                    if (!appendUtf16(units, text))
                        return false;
                    lines.push_back(text);
                    units.clear();
                    ++ended;
                }
                else {
                    units.push_back(u);
                }
                if (units.size() > RvfTextReader::MAX_CHARACTERS)
                    return false;
            }
            if (p < b.size() && b[p] == '\r')
                ++p;
            if (p < b.size() && b[p] == '\n')
                ++p;
            next = p;
            return true;
        }
        if (h.format != 0)
            return false;
        for (long i = 0; i < h.lines; ++i) {
            Line data;
            std::wstring text;
            if (!lineAt(b, p, b.size(), data) || !ansiText(b, data, text))
                return false;
            lines.push_back(text);
            p = data.next;
        }
        next = p;
        return true;
    }

    /*! The first line continues the paragraph when the record says so; every
        further line starts one. */
    void addLines(const Header & h, const std::vector<std::wstring> & lines) {
        const bool continues = h.paragraph == -1 || (h.options & SameParagraph) != 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 0 && continues && (h.options & LineBreakBefore) != 0)
                add(std::wstring(1, LINE_SEPARATOR) + lines[i], true);
            else
                add(lines[i], i == 0 && continues);
        }
    }

    void add(const std::wstring & text, bool continues) {
        if (full)
            return;
        if (!continues || paragraphEnded || result.paragraphs.empty()) {
            result.paragraphs.emplace_back();
            paragraphEnded = false;
        }
        if (characters + text.size() > RvfTextReader::MAX_CHARACTERS) {
            full = true;
            return;
        }
        characters += text.size();
        result.paragraphs.back() += text;
    }

    /*! The start of the next line after \a pos that begins a text record
        whose header and first line read cleanly; the end of the bytes when
        there is none. */
    std::size_t resync(std::size_t pos) const {
        for (std::size_t p = pos + 1; p < b.size(); ++p) {
            if (b[p - 1] != '\n')
                continue;
            Line header;
            Header h;
            if (!lineAt(b, p, MAX_HEADER, header) || !parseHeader(b, header, withOptions, h) || h.type < 0 ||
                h.lines < 1)
                continue;
            std::vector<std::wstring> lines;
            Header one = h;
            one.lines = 1;
            std::size_t next = 0;
            if (textRecord(header, one, lines, next))
                return p;
        }
        return b.size();
    }

    const std::string &     b;
    RvfTextReader::Result   result;
    bool                    withOptions = false;
    bool                    paragraphEnded = false;
    bool                    full = false;
    std::size_t             characters = 0;
};

} // namespace

std::wstring RvfTextReader::Result::text() const {
    std::wstring joined;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            joined += L'\n';
        joined += paragraphs[i];
    }
    return joined;
}

RvfTextReader::Result RvfTextReader::Read(const std::string & bytes) {
    return Reader(bytes).run();
}

} // namespace PLATFORM
