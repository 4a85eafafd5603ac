#include "climate/ClimateFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/DigitWords.h"
#include "base/StringUtils.h"

#include "climate/BlockLineReader.h"
#include "climate/ClimateTextIO.h"
#include "base/SafeFileWriter.h"

namespace {

/*! Walks through a text line by line as a text-mode stream delivers lines:
    a line ends at a line feed, a carriage return before it is dropped, and a
    last line without line feed is a line as well. */
class LineSplitter {
public:
    explicit LineSplitter(const std::string & text) :
        m_pos(text.data()), m_end(text.data() + text.size())
    {}

    /*! The next line as [first, last); false at the end of the text. */
    bool next(const char *& first, const char *& last) {
        if (m_pos == m_end)
            return false;
        const char * nl = static_cast<const char *>(std::memchr(m_pos, '\n', static_cast<std::size_t>(m_end - m_pos)));
        first = m_pos;
        if (nl == nullptr) {
            last = m_end;
            m_pos = m_end;
        }
        else {
            last = nl;
            m_pos = nl + 1;
        }
        if (last != first && *(last - 1) == '\r')
            --last;
        return true;
    }

private:
    const char * m_pos;
    const char * m_end;
};


/*! White space of the CCD format: blank, tab and carriage return. */
inline bool isFormatSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

/*! Reads the next white-space separated word as a stream extraction of a
    string would. Returns false when there is none. */
bool nextWord(const char *& p, const char * end, std::string & word) {
    while (p != end && CCONF::isStreamSpace(*p))
        ++p;
    if (p == end)
        return false;
    const char * start = p;
    while (p != end && !CCONF::isStreamSpace(*p))
        ++p;
    word.assign(start, p);
    return true;
}

/*! Position of the first "#" in [first, last) that starts a trailing comment;
    the "#" of the old runtime library's texts for values that are no number
    ("1.#QNAN", "1.#INF", ...) does not count. */
const char * findCommentMark(const char * first, const char * last) {
    for (const char * p = first; p != last; ++p) {
        if (*p != '#')
            continue;
        if (p - first >= 2) {
            if (const std::size_t n = CCONF::oldRuntimeNonNumberLength(p - 2, last)) {
                p += n - 3;
                continue;
            }
        }
        return p;
    }
    return last;
}

/*! Splits \a content into lines as LineSplitter does. */
void splitLines(const std::string & content, std::vector<std::string> & lines) {
    lines.clear();
    LineSplitter splitter(content);
    const char * first;
    const char * last;
    while (splitter.next(first, last))
        lines.emplace_back(first, last);
}

/*! The second white-space separated word of \a line (empty when none). */
std::string secondWord(const std::string & line) {
    const char * p = line.data();
    const char * end = p + line.size();
    std::string word;
    if (!nextWord(p, end, word))
        return std::string();
    if (!nextWord(p, end, word))
        return std::string();
    return word;
}

/*! \a line without its leading blanks; a text of blanks only stays as it is. */
std::string withoutLeadingBlanks(const std::string & line) {
    std::size_t pos = line.find_first_not_of(' ');
    if (pos == std::string::npos)
        return line;
    return line.substr(pos);
}

/*! Parses a double for a CLI time: a plain decimal number, no "inf" or "nan". */
const char * parseTime(const char * p, const char * end, double & value) {
    const char * q = p;
    while (q != end && CCONF::isStreamSpace(*q))
        ++q;
    if (q != end && (*q == '+' || *q == '-'))
        ++q;
    if (q == end || !((*q >= '0' && *q <= '9') || *q == '.'))
        return nullptr;
    return CCONF::parseDouble(p, end, value);
}

/*! The first position from \a p on that is neither white space nor ':'
    (the separators of a CCD data line). */
inline const char * skipSeparators(const char * p, const char * end) {
    while (p != end && (CCONF::isStreamSpace(*p) || *p == ':'))
        ++p;
    return p;
}

/*! CCONF::parseUnsigned() with the usual one- or two-digit fields of a CCD
    time read directly (the same result). */
inline const char * readUnsigned(const char * p, const char * end, unsigned int & value) {
    if (end - p >= 3 && p[0] >= '0' && p[0] <= '9') {
        const bool second = p[1] >= '0' && p[1] <= '9';
        const char after = second ? p[2] : p[1];
        if (!(after >= '0' && after <= '9')) {
            value = second ? static_cast<unsigned>((p[0] - '0') * 10 + (p[1] - '0')) : static_cast<unsigned>(p[0] - '0');
            return p + (second ? 2 : 1);
        }
    }
    return CCONF::parseUnsigned(p, end, value);
}

/*! Reads a data line of the form the writer gives it, "  day hh:mm:ss
    value" (blanks before and between the fields, a colon between the time
    fields, blanks, tabs or carriage returns after the value), in one pass,
    from \a p, the start of a line, up to its line feed before \a e. Returns
    the position after the line feed, or nullptr for every other line, which
    the general reading then judges: a line that this reads gives the same
    numbers there. */
inline const char * readPlainDataLine(const char * p, const char * e, unsigned int & day, unsigned int & hours,
                                      unsigned int & minutes, unsigned int & seconds, double & value)
{
    auto blanks = [&p, e]() {
        const char * start = p;
        while (p != e && *p == ' ')
            ++p;
        return p != start;
    };
    // a whole number of 1 to maxDigits digits, not followed by a digit
    auto number = [&p, e](unsigned int & x, int maxDigits) {
        const char * const start = p;
        unsigned int r = 0;
        while (p != e && *p >= '0' && *p <= '9' && p - start < maxDigits)
            r = r * 10 + static_cast<unsigned int>(*p++ - '0');
        if (p == start || (p != e && *p >= '0' && *p <= '9'))
            return false;
        x = r;
        return true;
    };
    blanks();
    if (!number(day, 9) || !blanks() || !number(hours, 2) || p == e || *p++ != ':' || !number(minutes, 2)
        || p == e || *p++ != ':' || !number(seconds, 2) || !blanks())
        return nullptr;
    if (p == e || !((*p >= '0' && *p <= '9') || *p == '-' || *p == '.'))
        return nullptr;
    const char * q = CCONF::parseDouble(p, e, value);
    if (q == nullptr)
        return nullptr;
    while (q != e && isFormatSpace(*q))
        ++q;
    return (q != e && *q == '\n') ? q + 1 : nullptr;
}

/*! Reads a data line exactly as write_CCD() writes it while the day has at
    most six digits: the day right-aligned in six places, the hour in three,
    ":mm:ss", two blanks, the value, the line feed. The time fields are
    tested and read as two words of eight characters. Returns the position
    after the line feed, or nullptr for every other line, which
    readPlainDataLine() and the general reading then take; a line that this
    reads gives the same numbers there. \a e is the end of a window of
    whole lines (BlockLineReader::window()). */
inline const char * readWriterDataLine(const char * p, const char * e, unsigned int & day, unsigned int & hours,
                                       unsigned int & minutes, unsigned int & seconds, double & value)
{
    namespace dw = ZBL::digit_words;
    if (e - p < 32)         // room for the time words and for reading the value in one
        return nullptr;
    const std::uint64_t a = dw::values(dw::load(p));       // the day, two places of the hour
    const std::uint64_t b = dw::values(dw::load(p + 8));   // the last place of the hour, ":mm:ss "
    const std::uint64_t blank = ' ' ^ '0';
    // the day: blanks, then digits up to the sixth place
    static const std::uint64_t LEADING[6] = { 0, 0x80, 0x8080, 0x808080, 0x80808080, 0x8080808080 };
    const std::uint64_t dayOther = dw::otherBytes(a) & 0x0000808080808080ull;
    const std::uint64_t dayDigits = dayOther ^ 0x0000808080808080ull;
    if (dayDigits == 0)
        return nullptr;
    const int blanks = __builtin_ctzll(dayDigits) >> 3;
    if (dayOther != LEADING[blanks])
        return nullptr;
    const std::uint64_t blankBytes = (std::uint64_t(1) << (8 * blanks)) - 1;
    if (((a ^ dw::repeat(blank)) & blankBytes) != 0)
        return nullptr;
    // the hour: a blank, a blank or a digit, a digit; then ':', two digits,
    // ':', two digits, a blank
    const std::uint64_t tens = a >> 56;
    if (((a >> 48) & 0xFF) != blank || (tens != blank && tens > 9)
        || (dw::otherBytes(b) & 0x0080800080800080ull) != 0
        || (b & 0xFF0000FF0000FF00ull) != ((blank << 56) | (std::uint64_t(':' ^ '0') << 32) | (std::uint64_t(':' ^ '0') << 8))
        || p[16] != ' ')
        return nullptr;
    // the value, without a blank before it
    const char * v = p + 17;
    const bool negative = (*v == '-');
    v += negative;
    if (!((*v >= '0' && *v <= '9') || *v == '.'))
        return nullptr;
    double x;
    const char * q = dw::readShortDecimal(v, x);    // v + 8 <= e: the window ends with a line feed
    if (q == nullptr && (q = ZBL::parse_plain_decimal(v, e, x)) == nullptr)
        return nullptr;
    while (*q == ' ' || *q == '\t' || *q == '\r')     // the window ends with a line feed
        ++q;
    if (*q != '\n')
        return nullptr;
    day = dw::value(a & ~blankBytes, 6);
    hours = (tens == blank ? 0u : static_cast<unsigned int>(tens)) * 10 + static_cast<unsigned int>(b & 0xFF);
    minutes = static_cast<unsigned int>(((b >> 16) & 0xFF) * 10 + ((b >> 24) & 0xFF));
    seconds = static_cast<unsigned int>(((b >> 40) & 0xFF) * 10 + ((b >> 48) & 0xFF));
    value = negative ? -x : x;
    return q + 1;
}

/*! Common body of the CLI data-section readers.
    \a readTime reads the time point (seconds) at the start of a line and
    returns the position after it, or nullptr. */
template <typename TimeReader>
bool readCLIData(const std::string & path, std::vector<double> & timePoints,
                 std::vector<double> & values, unsigned int * failedLine, TimeReader readTime)
{
    std::string content;
    if (!CCONF::readTextFile(path, content))
        return true; // an unreadable file yields no data
    LineSplitter splitter(content);
    const char * first;
    const char * last;
    unsigned int lineNo = 0;
    bool inData = false;
    while (splitter.next(first, last)) {
        ++lineNo;
        if (!inData) {
            const char * marker = std::search(first, last, "Data=", "Data=" + 5);
            inData = (marker != last);
            continue;
        }
        double t = 0;
        const char * p = readTime(first, last, t);
        if (p == nullptr)
            continue; // blank and text lines among the data are skipped
        double v = 0;
        // a value that is no finite number ("nan", "inf", "1.#QNAN") is no
        // readable value either; nor is a line whose time is none, which
        // could not be placed in the series
        if (!std::isfinite(t) || CCONF::parseDouble(p, last, v) == nullptr || !std::isfinite(v)) {
            if (failedLine != nullptr)
                *failedLine = lineNo;
            return false;
        }
        timePoints.push_back(t);
        values.push_back(v);
    }
    return true;
}

/*! Time reader for the one-number time formats, with the factor to seconds. */
struct ScaledTimeReader {
    double factor;
    const char * operator()(const char * p, const char * end, double & t) const {
        double raw = 0;
        p = parseTime(p, end, raw);
        if (p != nullptr)
            t = raw * factor;
        return p;
    }
};

} // namespace


bool read_CCD(const std::string & path,
              std::vector<double> & timePoints,
              std::vector<double> & values,
              std::string & quantity,
              std::string & unit,
              std::string & comment,
              std::string & errmsg)
{
    const std::string cantOpen = "Could not open CCD file '" + path + "'!";
    // The file is read block by block into one buffer and parsed in place:
    // a climate file of many years never sits in memory as a whole.
    CCONF::BlockLineReader reader;
    if (!reader.open(path)) {
        errmsg = cantOpen;
        return false;
    }
    const char * first = nullptr;
    const char * last = nullptr;
    unsigned int lineNo = 0;

    // header phase: comment lines, blank lines, then the header line
    while (reader.next(first, last)) {
        ++lineNo;
        const char * p = first;
        while (p != last && isFormatSpace(*p))
            ++p;
        if (p == last)
            continue; // blank line
        if (*first == '#') {
            const char * text = first + 1;
            if (text != last && *text == ' ')
                ++text;
            comment.append(text, last);
            comment += '\n';
            continue;
        }
        std::string word1, word2;
        p = first;
        if (!nextWord(p, last, word1) || !nextWord(p, last, word2)) {
            errmsg = "Could not read climate component type and unit in line #" + std::to_string(lineNo)
                    + ", line data was '" + ZBL::quoteBeginning(first, static_cast<std::size_t>(last - first)) + "'!";
            return false;
        }
        quantity = word1;
        unit = word2;
        break;
    }
    if (reader.failed()) {
        errmsg = cantOpen;
        return false;
    }
    if (!comment.empty() && comment.back() == '\n')
        comment.pop_back();

    timePoints.clear();
    values.clear();
    bool reserved = false;

    double previous = -1.0;
    const char * p = nullptr;
    const char * end = nullptr;
    while (reader.window(p, end)) {
        while (p != end) {
            ++lineNo;
            unsigned int day = 0, hours = 0, minutes = 0, seconds = 0;
            double value = 0;
            const char * next = readWriterDataLine(p, end, day, hours, minutes, seconds, value);
            if (next == nullptr)
                next = readPlainDataLine(p, end, day, hours, minutes, seconds, value);
            // the line without its line end (for the general reading and
            // messages), and without its surrounding blanks
            const char * b = nullptr;
            const char * e = nullptr;
            auto wholeLine = [&]() {
                const char * nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                first = p;
                last = nl;
                if (last != first && *(last - 1) == '\r')
                    --last;
                next = nl + 1;
                b = first;
                e = last;
                while (b != e && isFormatSpace(*b))
                    ++b;
                while (e != b && isFormatSpace(*(e - 1)))
                    --e;
            };
            if (next == nullptr) {
                wholeLine();
                if (b == e || *b == '#') {
                    p = next;
                    continue;
                }
                const char * hash = findCommentMark(b, e);
                if (hash != e) {
                    e = hash;
                    while (e != b && isFormatSpace(*(e - 1)))
                        --e;
                    if (b == e) {
                        p = next;
                        continue;
                    }
                }
                // The line is read in place, with ':' counting as white space (the
                // separator of the time fields).
                const char * q = b;
                bool ok = (q = readUnsigned(skipSeparators(q, e), e, day)) != nullptr
                        && (q = readUnsigned(skipSeparators(q, e), e, hours)) != nullptr
                        && (q = readUnsigned(skipSeparators(q, e), e, minutes)) != nullptr
                        && (q = readUnsigned(skipSeparators(q, e), e, seconds)) != nullptr
                        && (q = CCONF::parseDouble(skipSeparators(q, e), e, value)) != nullptr;
                if (ok)
                    ok = (skipSeparators(q, e) == e);
                if (!ok) {
                    errmsg = "Error reading data entry in line #" + std::to_string(lineNo) + ", line data was '"
                            + ZBL::quoteBeginning(first, static_cast<std::size_t>(last - first)) + "'!";
                    return false;
                }
            }
            // A value is a decimal number: "nan", "inf" and "1.#QNAN" read as
            // numbers but are none, and a run would integrate them until it
            // gives up. They fail as any other unreadable value does.
            if (!std::isfinite(value)) {
                if (b == nullptr)
                    wholeLine();
                errmsg = "Error reading data entry in line #" + std::to_string(lineNo) + ", line data was '"
                        + ZBL::quoteBeginning(first, static_cast<std::size_t>(last - first)) + "'!";
                return false;
            }
            // seconds of the day in 32-bit unsigned arithmetic, as the format
            // defines; the time (below 2^53) in whole numbers, then exactly as
            // a double
            unsigned int secOfDay = hours * 3600u + minutes * 60u + seconds;
            double t = ZBL::digit_words::exactDouble(std::uint64_t(day) * 86400u + secOfDay);
            if (t < previous) {
                if (b == nullptr)
                    wholeLine();
                // (a long line is quoted by its beginning)
                std::string data(b, e - b > 201 ? b + 201 : e);
                std::replace(data.begin(), data.end(), ':', ' ');
                errmsg = "Time point in line #" + std::to_string(lineNo)
                        + " lies before the previous time point, line data was '"
                        + ZBL::quoteBeginning(data.data(), data.size()) + "'!";
                return false;
            }
            if (!reserved) {
                // room for the data lines of the rest of the file, reckoned
                // from the length of the first one (a quarter more, which
                // costs address space only)
                reserved = true;
                const std::size_t lineLength = std::max<std::size_t>(static_cast<std::size_t>(next - p), 8);
                const std::size_t left = reader.fileSize() > reader.bytesDone() ? reader.fileSize() - reader.bytesDone() : 0;
                const std::size_t lines = left / lineLength + 1;
                timePoints.reserve(lines + lines / 4 + 16);
                values.reserve(lines + lines / 4 + 16);
            }
            timePoints.push_back(t);
            values.push_back(value);
            previous = t;
            p = next;
        }
        reader.advance(p);
    }
    if (reader.failed()) {
        errmsg = cantOpen;
        return false;
    }
    return true;
}


void write_CCD(const std::string & path,
               const std::vector<double> & timePoints,
               const std::vector<double> & values,
               const std::string & quantity,
               const std::string & unit,
               const std::string & comment)
{
    // The reader takes the day as a 32-bit unsigned number.
    const double MAX_TIME = 86400.0 * 4294967296.0;
    bool valid = !timePoints.empty() && timePoints.size() == values.size() && !unit.empty() && !quantity.empty();
    // Time points outside the format, decreasing ones, or values that are no
    // finite number would give a file that the reader rejects.
    for (std::size_t i = 0; valid && i < timePoints.size(); ++i) {
        double t = timePoints[i];
        if (!(t >= 0 && t < MAX_TIME) || (i > 0 && t < timePoints[i - 1]) || !std::isfinite(values[i]))
            valid = false;
    }
    if (!valid)
        throw std::runtime_error("[write_CCD]  Invalid data for writing CCD file '" + path + "'!");

    ZBL::SafeFileWriter writer(path);
    if (!writer.open())
        throw std::runtime_error("[write_CCD]  Could not write CCD file '" + path + "'!");

    std::string out;
    out.reserve(1 << 20);

    if (!comment.empty()) {
        std::string line, word;
        for (char c : comment) {
            if (c == ' ' || c == '\t' || c == '\n') {
                // An empty current line is never written on its own: that would
                // add a spurious empty comment line before an overlong word.
                if (line.size() + word.size() > 76 && !line.empty()) {
                    out += "# ";
                    out += line;
                    out += '\n';
                    line.clear();
                }
                if (!line.empty())
                    line += ' ';
                line += word;
                word.clear();
                if (c == '\n') {
                    out += "# ";
                    out += line;
                    out += '\n';
                    line.clear();
                }
            }
            else
                word += c;
        }
        if (line.size() + word.size() > 76 && !line.empty()) {
            out += "# ";
            out += line;
            out += '\n';
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        out += "# ";
        out += line;
        out += word;
        out += "\n\n";
    }

    out += quantity;
    out += "   ";
    out += unit;
    out += "\n\n";

    long long lastSecond = -1;
    for (std::size_t i = 0; i < timePoints.size(); ++i) {
        long long whole = static_cast<long long>(timePoints[i]); // truncated toward zero
        if (whole == lastSecond)
            continue;
        lastSecond = whole;
        long long day = whole / 86400;
        long long s = whole - day * 86400;
        CCONF::appendInt(out, day, 6);
        CCONF::appendInt(out, s / 3600, 3);
        out += ':';
        CCONF::appendInt(out, (s % 3600) / 60, 2, '0');
        out += ':';
        CCONF::appendInt(out, s % 60, 2, '0');
        out += "  ";
        out += ZBL::val2string<double>(values[i]);
        out += '\n';
        if (out.size() > (1u << 20) - 128) {
            writer.write(out);
            out.clear();
        }
    }
    writer.write(out);
    if (!writer.commit())
        throw std::runtime_error("[write_CCD]  Error writing CCD file '" + path + "'!");
}


bool read_CLI(const std::string & path,
              std::vector<double> & timePoints,
              std::vector<double> & values,
              std::string & quantity,
              std::string & unit,
              std::string & usage,
              std::string & comment,
              std::string & errmsg)
{
    std::string content;
    if (!CCONF::readTextFile(path, content)) {
        errmsg = "[read_CLI]  Could not open CLI file '" + path + "'!";
        return false;
    }
    std::vector<std::string> lines;
    splitLines(content, lines);

    // header keywords: the first line that contains the keyword gives its value
    struct KeywordTarget {
        const char *    keyword;
        std::string *   target;
    };
    std::string timeFormat;
    const KeywordTarget keywords[] = {
        {"ClimaCond", &quantity}, {"IO_Unit", &unit}, {"TimeFormat", &timeFormat}, {"Usage", &usage}
    };
    for (const KeywordTarget & kw : keywords) {
        kw.target->clear();
        bool found = false;
        for (const std::string & line : lines) {
            if (line.find(kw.keyword) != std::string::npos) {
                *kw.target = secondWord(line);
                found = true;
                break;
            }
        }
        if (!found) {
            errmsg = std::string("[read_CLI]  Keyword '") + kw.keyword + "' not found in CLI-file '" + path + "'!";
            return false;
        }
    }

    // comment, and the check for the data marker
    bool dataFound = false;
    std::size_t i = 0;
    for (; i < lines.size(); ++i)
        if (lines[i].find("Comment") != std::string::npos || lines[i].find("Data") != std::string::npos)
            break;
    if (i < lines.size()) {
        if (lines[i].find("Comment") != std::string::npos) {
            std::size_t colon = lines[i].find(':');
            comment = withoutLeadingBlanks(colon == std::string::npos ? lines[i] : lines[i].substr(colon + 1));
            for (++i; i < lines.size(); ++i) {
                if (lines[i].find("Data") != std::string::npos) {
                    dataFound = true;
                    break;
                }
                comment += '\n';
                comment += withoutLeadingBlanks(lines[i]);
            }
        }
        else
            dataFound = true;
    }
    if (!dataFound) {
        errmsg = "[read_CLI]  Keyword 'Data' not found in CLI-file '" + path + "'!";
        return false;
    }

    timePoints.clear();
    values.clear();

    unsigned int failedLine = 0;
    bool ok;
    if (timeFormat == "FULL")
        ok = read_CLI_data_FULL(path, timePoints, values, &failedLine);
    else if (timeFormat == "SEC")
        ok = read_CLI_data_SEC(path, timePoints, values, &failedLine);
    else if (timeFormat == "MIN")
        ok = read_CLI_data_MIN(path, timePoints, values, &failedLine);
    else if (timeFormat == "HOURS")
        ok = read_CLI_data_HOURS(path, timePoints, values, &failedLine);
    else if (timeFormat == "DAYS")
        ok = read_CLI_data_DAYS(path, timePoints, values, &failedLine);
    else {
        errmsg = "[read_CLI]  Time format '" + timeFormat + "' not supported (yet)!";
        return false;
    }
    if (!ok)
        errmsg = "[read_CLI]  Missing or invalid value in line #" + std::to_string(failedLine)
                + " of CLI-file '" + path + "'!";
    return ok;
}


bool read_CLI_data_FULL(const std::string & path, std::vector<double> & timePoints,
                        std::vector<double> & values, unsigned int * failedLine)
{
    return readCLIData(path, timePoints, values, failedLine,
                       [](const char * p, const char * end, double & t) -> const char * {
        unsigned int year = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
        if ((p = CCONF::parseUnsigned(p, end, year)) == nullptr
            || (p = CCONF::parseUnsigned(p, end, day)) == nullptr
            || (p = CCONF::parseUnsigned(p, end, hours)) == nullptr
            || (p = CCONF::parseUnsigned(p, end, minutes)) == nullptr
            || (p = CCONF::parseUnsigned(p, end, seconds)) == nullptr)
            return nullptr;
        // a year counts 365 days; day and time of day in 32-bit unsigned arithmetic
        unsigned int daySeconds = day * 86400u;
        unsigned int secOfDay = hours * 3600u + minutes * 60u + seconds;
        t = year * 31536000.0 + static_cast<double>(daySeconds) + static_cast<double>(secOfDay);
        return p;
    });
}


bool read_CLI_data_SEC(const std::string & path, std::vector<double> & timePoints,
                       std::vector<double> & values, unsigned int * failedLine)
{
    return readCLIData(path, timePoints, values, failedLine, ScaledTimeReader{1.0});
}


bool read_CLI_data_MIN(const std::string & path, std::vector<double> & timePoints,
                       std::vector<double> & values, unsigned int * failedLine)
{
    return readCLIData(path, timePoints, values, failedLine, ScaledTimeReader{60.0});
}


bool read_CLI_data_HOURS(const std::string & path, std::vector<double> & timePoints,
                         std::vector<double> & values, unsigned int * failedLine)
{
    return readCLIData(path, timePoints, values, failedLine, ScaledTimeReader{3600.0});
}


bool read_CLI_data_DAYS(const std::string & path, std::vector<double> & timePoints,
                        std::vector<double> & values, unsigned int * failedLine)
{
    return readCLIData(path, timePoints, values, failedLine, ScaledTimeReader{3600.0 * 24});
}


bool read_climate_file(const std::string & path,
                       std::vector<double> & timePoints,
                       std::vector<double> & values,
                       std::string & quantity,
                       std::string & unit,
                       std::string & errmsg)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        errmsg = "[read_climate_file]  File extension required to determine type of climate data file!";
        return false;
    }
    std::string ext = ZBL::string_tolower(path.substr(dot + 1));
    timePoints.clear();
    values.clear();
    if (ext == "ccd") {
        std::string comment;
        return read_CCD(path, timePoints, values, quantity, unit, comment, errmsg);
    }
    if (ext == "cli") {
        std::string usage, comment;
        return read_CLI(path, timePoints, values, quantity, unit, usage, comment, errmsg);
    }
    errmsg = "[read_climate_file]  File extension '" + ext + "' not recognized (only CCD and CLI supported)";
    return false;
}


void compress(std::vector<double> & timePoints, std::vector<double> & values) {
    if (timePoints.size() < 3)
        return;
    if (values.size() != timePoints.size())
        throw std::runtime_error("[compress]  Size mismatch of timepoint and value vectors!");
    std::vector<double> t, v;
    t.reserve(timePoints.size());
    v.reserve(values.size());
    t.push_back(timePoints.front());
    v.push_back(values.front());
    for (std::size_t j = 1; j + 1 < timePoints.size(); ++j) {
        double kept = v.back();
        // exact comparison: a not-a-number never equals anything and is kept
        if (values[j] == kept && values[j + 1] == kept)
            continue;
        t.push_back(timePoints[j]);
        v.push_back(values[j]);
    }
    t.push_back(timePoints.back());
    v.push_back(values.back());
    timePoints.swap(t);
    values.swap(v);
}
