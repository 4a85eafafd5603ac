#include "base/StringUtils.h"

#include "base/DigitWords.h"
#include "base/Exception.h"
#include "base/NumberFormat.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <sstream>
#include <ostream>
#include <locale>
#include <limits>
#include <string_view>
#include <type_traits>

#include <sys/statvfs.h>

namespace ZBL {

namespace {

const char * const WHITESPACE = " \t\r";

/// Lower-case of one byte as in the classic locale: only A-Z change, so the
/// result never depends on the process locale.
inline unsigned char lowerByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

inline unsigned char upperByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

/// White space as the classic locale's stream extraction skips it.
inline bool isStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// True when only blanks, tabs and carriage returns (or nothing) are in \a line.
inline bool isBlankLine(const std::string & line) {
    return line.find_first_not_of(WHITESPACE) == std::string::npos;
}

inline bool startsWith(const char * first, const char * last, const char * word) {
    std::size_t n = std::strlen(word);
    return static_cast<std::size_t>(last - first) >= n && std::memcmp(first, word, n) == 0;
}

/// The texts a Windows runtime writes for special values. Returns 1 for a
/// not-a-number form, 2 for infinity, 0 otherwise; \a len receives the length.
int specialValueWord(const char * first, const char * last, std::size_t & len) {
    // every word starts with "1.#"; most numbers are ruled out by that
    if (last - first < 3 || first[0] != '1' || first[1] != '.' || first[2] != '#')
        return 0;
    static const struct { const char * word; int kind; } WORDS[] = {
        { "1.#QNAN", 1 }, { "1.#SNAN", 1 }, { "1.#IND", 1 }, { "1.#INF", 2 }
    };
    for (const auto & w : WORDS) {
        if (startsWith(first, last, w.word)) {
            len = std::strlen(w.word);
            return w.kind;
        }
    }
    return 0;
}

/// Skips the leading white space of a number in [p, last) and reads its
/// optional sign into \a negative; \a p ends up behind both. False for a
/// second sign, which makes the text no number.
bool skipSpaceAndSign(const char *& p, const char * last, bool & negative) {
    while (p != last && isStreamSpace(*p))
        ++p;
    negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = (*p == '-');
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            return false;
    }
    return true;
}

/// Reads one floating-point number from [first, last), locale-independent.
/// On success \a end points behind the number.
template <typename T>
bool parseFloat(const char * first, const char * last, T & val, const char *& end) {
    const char * p = first;
    bool negative = false;
    if (!skipSpaceAndSign(p, last, negative))
        return false;
    std::size_t len = 0;
    int kind = specialValueWord(p, last, len);
    if (kind != 0) {
        val = (kind == 1) ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
        if (negative)
            val = -val;
        end = p + len;
        return true;
    }
    T v = 0;
    if constexpr (std::is_same<T, double>::value) {
        // plain decimals on the fast path: the same value and the same end
        // as std::from_chars gives; any other text goes on below
        if (const char * q = parse_plain_decimal(p, last, v)) {
            val = negative ? -v : v;
            end = q;
            return true;
        }
    }
    std::from_chars_result res = std::from_chars(p, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Decide between underflow (a value of 0, as stream extraction gives)
        // and overflow (a failure) on this rare path.
        std::istringstream in(std::string(p, res.ptr));
        in.imbue(std::locale::classic());
        if (!(in >> v))
            return false;
    }
    else if (res.ec != std::errc())
        return false;
    val = negative ? -v : v;
    end = res.ptr;
    return true;
}

template <typename T>
T string2float(const std::string & str) {
    T val;
    const char * end = nullptr;
    if (!parseFloat(str.data(), str.data() + str.size(), val, end))
        detail::throwString2valError(str);
    return val;
}

template <typename T>
T string2int(const std::string & str) {
    const char * p = str.data();
    const char * last = p + str.size();
    bool negative = false;
    if (!skipSpaceAndSign(p, last, negative))
        detail::throwString2valError(str);
    std::size_t len = 0;
    if (specialValueWord(p, last, len) == 1)
        return T(0); // the not-a-number of an integer type
    if (negative) {
        // A negative number never fits an unsigned type: no wrap-around.
        if (std::is_unsigned<T>::value)
            detail::throwString2valError(str);
        --p; // let from_chars read the minus sign
    }
    T val = 0;
    std::from_chars_result res = std::from_chars(p, last, val, 10);
    if (res.ec != std::errc())
        detail::throwString2valError(str);
    return val;
}

template <typename T>
std::string float2string(T val) {
    if (std::isnan(val))
        return "1.#QNAN";
    char buf[64];
    std::to_chars_result res = format_double(buf, buf + sizeof(buf), static_cast<double>(val),
                                             std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

template <typename T>
std::string int2string(T val) {
    char buf[32];
    std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), val);
    return std::string(buf, res.ptr);
}

template <typename Container>
int explodeImpl(const std::string & str, Container & tokens, char delim, bool trimTokens) {
    tokens.clear();
    std::string token;
    auto flush = [&]() {
        if (token.empty())
            return;
        if (trimTokens)
            trim(token, WHITESPACE);
        tokens.push_back(token);
        token.clear();
    };
    for (char c : str) {
        if (c == delim)
            flush();
        else
            token += c;
    }
    flush();
    return static_cast<int>(tokens.size());
}

/// Index of \a line among \a titles when it is a header line, else -1.
int headerIndex(const std::string & line, const std::vector<std::string> & titles) {
    std::string header = trim_copy(line, WHITESPACE);
    strip_brackets(header);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == header)
            return static_cast<int>(i);
    }
    return -1;
}

/// True when \a line is to be skipped by explode_sections(): blank, or a comment.
bool skippedLine(const std::string & line, const std::string & commentChars) {
    std::string::size_type pos = line.find_first_not_of(WHITESPACE);
    if (pos == std::string::npos)
        return true;
    return commentChars.find(line[pos]) != std::string::npos;
}

[[noreturn]] void throwMissingHeader(const std::string & line) {
    throw Exception("Expected section header in first non-empty line:\n'" + line + "'",
                    "[ZBL::explode_sections]");
}

/// The index of the section whose content \a line is for explode_sections(),
/// or -1 when the line holds none: a skipped line, or a header, which makes
/// its section \a current. Throws for content before the first header.
int contentSection(const std::string & line, const std::vector<std::string> & titles,
                   const std::string & commentChars, int & current)
{
    if (skippedLine(line, commentChars))
        return -1;
    const int idx = headerIndex(line, titles);
    if (idx != -1) {
        current = idx;
        return -1;
    }
    if (current == -1)
        throwMissingHeader(line);
    return current;
}

} // namespace


namespace detail {

void throwString2valError(const std::string & str) {
    throw Exception("Could not convert '" + str + "' into value.", "[string2val]");
}

} // namespace detail


// ---------------------------------------------------------------------------
// Trimming and keyword lines
// ---------------------------------------------------------------------------

void trim(std::string & str, const std::string & trimChars) {
    std::string::size_type first = str.find_first_not_of(trimChars);
    if (first == std::string::npos) {
        str.clear();
        return;
    }
    std::string::size_type last = str.find_last_not_of(trimChars);
    str.erase(last + 1);
    str.erase(0, first);
}


void dropByteOrderMark(std::string & line) {
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
}

std::string quoteBeginning(const char * data, std::size_t size, std::size_t limit) {
    if (size <= limit)
        return std::string(data, size);
    return std::string(data, limit) + "...";
}

std::string trim_copy(const std::string & str, const std::string & trimChars) {
    std::string::size_type first = str.find_first_not_of(trimChars);
    if (first == std::string::npos)
        return std::string();
    std::string::size_type last = str.find_last_not_of(trimChars);
    return str.substr(first, last - first + 1);
}


namespace {

/*! \a s without one leading "[", one trailing "]" and then one trailing "=". */
std::string_view withoutBrackets(std::string_view s) {
    if (s.empty())
        return s;
    std::size_t end = s.size();
    if (s[end - 1] == ']')
        --end;
    // "]" alone leaves nothing to test for "="
    if (end > 0 && s[end - 1] == '=')
        --end;
    const std::size_t start = (s[0] == '[') ? 1 : 0;
    if (start >= end)
        return std::string_view();
    return s.substr(start, end - start);
}

} // namespace


std::string & strip_brackets(std::string & str) {
    const std::string_view inner = withoutBrackets(str);
    if (inner.size() != str.size())
        str = std::string(inner);
    return str;
}


std::string_view trim_view(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    while (end > first && blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}


std::string_view bracketed_keyword(std::string_view line) {
    return withoutBrackets(trim_view(line));
}


std::string & strip_comment(std::string & str) {
    std::string::size_type pos = str.find(';');
    if (pos != std::string::npos)
        str.erase(pos);
    return str;
}


bool split_keyword_value(std::string_view line, std::string_view & keyword, std::string_view & value) {
    const std::string_view::size_type pos = line.find('=');
    if (pos == std::string_view::npos) {
        keyword = std::string_view();
        value = line;
        return false;
    }
    keyword = trim_view(line.substr(0, pos));
    value = trim_view(line.substr(pos + 1));
    return true;
}


bool split_keyword_value(const std::string & line, std::string & keyword, std::string & value) {
    // the trimmed parts are taken directly, without copies of the halves
    std::string_view k, v;
    const bool found = split_keyword_value(std::string_view(line), k, v);
    keyword.assign(k);
    value.assign(v);
    return found;
}


// ---------------------------------------------------------------------------
// Case-insensitive comparison and search
// ---------------------------------------------------------------------------

bool string_nocase_equal(const std::string & first, const std::string & second) {
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (lowerByte(static_cast<unsigned char>(first[i])) != lowerByte(static_cast<unsigned char>(second[i])))
            return false;
    }
    return true;
}


bool string_nocase_less(const std::string & first, const std::string & second) {
    std::size_t n = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char a = lowerByte(static_cast<unsigned char>(first[i]));
        unsigned char b = lowerByte(static_cast<unsigned char>(second[i]));
        if (a != b)
            return a < b;
    }
    return first.size() < second.size();
}


int string_nocase_find(const std::string & text, const std::string & pattern) {
    if (text.empty())
        return -1;
    if (pattern.empty())
        return 0;
    if (pattern.size() > text.size())
        return -1;
    std::size_t lastStart = text.size() - pattern.size();
    for (std::size_t i = 0; i <= lastStart; ++i) {
        std::size_t j = 0;
        while (j < pattern.size() &&
               lowerByte(static_cast<unsigned char>(text[i + j])) == lowerByte(static_cast<unsigned char>(pattern[j])))
            ++j;
        if (j == pattern.size())
            return static_cast<int>(i);
    }
    return -1;
}


// ---------------------------------------------------------------------------
// Splitting
// ---------------------------------------------------------------------------

int explode(const std::string & str, std::list<std::string> & tokens, char delim, bool trimTokens) {
    return explodeImpl(str, tokens, delim, trimTokens);
}


int explode(const std::string & str, std::vector<std::string> & tokens, char delim, bool trimTokens) {
    return explodeImpl(str, tokens, delim, trimTokens);
}


int explode_with_separators(const std::string & str, std::list<std::string> & tokens,
                            std::string & separatorRecord, const std::string & separators)
{
    tokens.clear();
    separatorRecord.resize(EXPLODE_SEPARATOR_RECORD_SIZE, '\0');
    std::string token;
    std::size_t k = 0;
    for (char c : str) {
        if (k >= EXPLODE_SEPARATOR_RECORD_SIZE)
            break;
        if (separators.find(c) != std::string::npos) {
            tokens.push_back(token);
            separatorRecord[k++] = c;
            token.clear();
        }
        else
            token += c;
    }
    if (!token.empty()) {
        tokens.push_back(token);
        if (k < EXPLODE_SEPARATOR_RECORD_SIZE)
            separatorRecord[k] = ' ';
    }
    return static_cast<int>(tokens.size());
}


std::string extract_token(std::string & str, char delim) {
    std::string::size_type pos = str.find(delim);
    if (pos == std::string::npos)
        return std::string();
    std::string token = str.substr(0, pos);
    str.erase(0, pos + 1);
    return token;
}


void explode_sections(std::istream & in, const std::vector<std::string> & titles,
                      std::vector<std::string> & sections, const std::string & commentChars)
{
    sections.clear();
    sections.resize(titles.size());
    int current = -1;
    std::string line;
    while (std::getline(in, line)) {
        const int s = contentSection(line, titles, commentChars, current);
        if (s != -1) {
            sections[static_cast<std::size_t>(s)] += line;
            sections[static_cast<std::size_t>(s)] += '\n';
        }
    }
}


void explode_sections(const std::vector<std::string> & lines, const std::vector<std::string> & titles,
                      std::vector<std::vector<std::string> > & sections, const std::string & commentChars)
{
    sections.clear();
    sections.resize(titles.size());
    int current = -1;
    for (const std::string & line : lines) {
        const int s = contentSection(line, titles, commentChars, current);
        if (s != -1)
            sections[static_cast<std::size_t>(s)].push_back(line);
    }
}


void explode_section(const std::string & str, const std::string & title, std::vector<std::string> & blocks) {
    blocks.clear();
    std::istringstream in(str);
    std::string line;
    while (std::getline(in, line)) {
        strip_comment(line);
        trim(line, WHITESPACE);
        if (line.empty())
            continue;
        std::string header = line;
        strip_brackets(header);
        if (header == title) {
            blocks.emplace_back();
            continue;
        }
        if (blocks.empty())
            throw Exception(std::string("Expected keyword/section title!"), "[explode_section]");
        blocks.back() += line;
        blocks.back() += '\n';
    }
}


// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

template <> double string2val<double>(const std::string & str) { return string2float<double>(str); }
template <> float string2val<float>(const std::string & str) { return string2float<float>(str); }
template <> long double string2val<long double>(const std::string & str) { return string2float<long double>(str); }
template <> short string2val<short>(const std::string & str) { return string2int<short>(str); }
template <> unsigned short string2val<unsigned short>(const std::string & str) { return string2int<unsigned short>(str); }
template <> int string2val<int>(const std::string & str) { return string2int<int>(str); }
template <> unsigned int string2val<unsigned int>(const std::string & str) { return string2int<unsigned int>(str); }
template <> long string2val<long>(const std::string & str) { return string2int<long>(str); }
template <> unsigned long string2val<unsigned long>(const std::string & str) { return string2int<unsigned long>(str); }
template <> long long string2val<long long>(const std::string & str) { return string2int<long long>(str); }
template <> unsigned long long string2val<unsigned long long>(const std::string & str) {
    return string2int<unsigned long long>(str);
}

template <> std::string val2string<double>(const double & val) { return float2string(val); }
template <> std::string val2string<float>(const float & val) { return float2string(val); }
template <> std::string val2string<int>(const int & val) { return int2string(val); }
template <> std::string val2string<unsigned int>(const unsigned int & val) { return int2string(val); }
template <> std::string val2string<long>(const long & val) { return int2string(val); }
template <> std::string val2string<unsigned long>(const unsigned long & val) { return int2string(val); }
template <> std::string val2string<long long>(const long long & val) { return int2string(val); }
template <> std::string val2string<unsigned long long>(const unsigned long long & val) { return int2string(val); }
template <> std::string val2string<bool>(const bool & val) { return val ? "1" : "0"; }


void string2vector(const std::string & str, std::vector<double> & vec) {
    const char * p = str.data();
    const char * last = p + str.size();
    double val;
    const char * end = nullptr;
    while (parseFloat(p, last, val, end)) {
        vec.push_back(val);
        p = end;
    }
}


std::size_t parseDoubles(const char * first, const char * last, double * out, std::size_t max) {
    std::size_t count = 0;
    double val;
    const char * end = nullptr;
    while (parseFloat(first, last, val, end)) {
        if (count < max)
            out[count] = val;
        ++count;
        first = end;
    }
    return count;
}


// ---------------------------------------------------------------------------
// Replacement and case
// ---------------------------------------------------------------------------

std::string replace_string(const std::string & str, const std::string & search,
                           const std::string & replacement, int mode)
{
    // An empty search text would match everywhere and never let the scan move on.
    if (search.empty() || search == replacement)
        return str;
    std::string result = str;
    switch (mode) {
        case 1: {
            std::string::size_type pos = 0;
            while ((pos = result.find(search, pos)) != std::string::npos) {
                result.replace(pos, search.size(), replacement);
                pos += replacement.size();
            }
            break;
        }
        case 2: {
            std::string::size_type pos = result.find(search);
            if (pos != std::string::npos)
                result.replace(pos, search.size(), replacement);
            break;
        }
        case 3: {
            std::string::size_type pos = result.rfind(search);
            if (pos != std::string::npos)
                result.replace(pos, search.size(), replacement);
            break;
        }
        default:
            break;
    }
    return result;
}


std::string string_tolower(const std::string & str) {
    std::string result(str);
    for (char & c : result)
        c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
    return result;
}


std::string string_toupper(const std::string & str) {
    std::string result(str);
    for (char & c : result)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return result;
}


// ---------------------------------------------------------------------------
// Disk space
// ---------------------------------------------------------------------------

int freeDiskSpace(const std::string & path) {
    std::string dir = path.empty() ? std::string(".") : path;
    struct statvfs info;
    // A file that is yet to be written: measure the folder it will go into.
    while (::statvfs(dir.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return 0;
        // drop trailing separators, then the last name
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        std::string::size_type pos = dir.rfind('/');
        if (pos == std::string::npos) {
            if (dir == ".")
                return 0;
            dir = ".";
        }
        else if (pos == 0) {
            if (dir == "/")
                return 0;
            dir = "/";
        }
        else
            dir.erase(pos);
    }
    // 128-bit product: block counts times block size exceed 32 bits (and may
    // exceed 64 bits on huge file systems).
    unsigned __int128 bytes = static_cast<unsigned __int128>(info.f_bavail) *
                              static_cast<unsigned __int128>(info.f_frsize ? info.f_frsize : info.f_bsize);
    unsigned __int128 mib = bytes / 1048576u;
    if (mib > static_cast<unsigned __int128>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(mib);
}

namespace {

/*! Reads the characters of \a word (lower case) from \a sb, ignoring case.
    On a mismatch the characters taken are put back (as far as the buffer
    allows), so that the caller can read them again as a word. */
bool readWord(std::streambuf * sb, const char * word) {
    int taken = 0;
    for (; word[taken] != '\0'; ++taken) {
        const int c = sb->sgetc();
        if (c == std::char_traits<char>::eof())
            break;
        const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        if (lc != word[taken])
            break;
        sb->sbumpc();
    }
    if (word[taken] == '\0')
        return true;
    while (taken-- > 0)
        sb->sungetc();
    return false;
}

} // namespace


bool readNumber(std::istream & in, double & value) {
    std::istream::sentry sentry(in);    // skips white space when the stream asks for it
    if (!sentry)
        return false;                   // the sentry has set the fail bit

    std::streambuf * sb = in.rdbuf();
    const int first = sb->sgetc();
    if (first == 'n' || first == 'N' || first == 'i' || first == 'I') {
        const bool isNan = (first == 'n' || first == 'N');
        bool ok = readWord(sb, isNan ? "nan" : "inf");
        const int next = sb->sgetc();
        if (ok && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
            // a word such as "nanometre" or "Infrared" is no number: give it back whole
            for (int i = 0; i < 3; ++i)
                sb->sungetc();
            ok = false;
        }
        if (!ok) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        value = isNan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        return true;
    }

    // Extract through a second stream on the same buffer that carries the
    // classic locale, so that neither the caller's stream nor its buffer
    // change their locale.
    std::istream classic(nullptr);
    classic.imbue(std::locale::classic());
    classic.rdbuf(sb);
    double v;
    classic >> v;
    if (classic.fail()) {
        in.setstate(classic.eof() ? std::ios_base::failbit | std::ios_base::eofbit : std::ios_base::failbit);
        return false;
    }
    if (classic.eof()) {
        in.setstate(std::ios_base::eofbit);
    }
    else if (v == 1 && sb->sgetc() == '#') {
        // "1.#QNAN", the not-a-number text of our files
        if (!readWord(sb, "#qnan")) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        v = std::numeric_limits<double>::quiet_NaN();
    }
    value = v;
    return true;
}


bool plainNumberFormat(const std::ios_base & format, std::chars_format & notation, int & precision) {
    const std::ios_base::fmtflags flags = format.flags();
    const std::ios_base::fmtflags floatField = flags & std::ios_base::floatfield;
    if ((flags & (std::ios_base::showpoint | std::ios_base::showpos | std::ios_base::uppercase)) != 0 ||
        floatField == (std::ios_base::fixed | std::ios_base::scientific) || format.precision() < 0 ||
        format.precision() > 100)
        return false;
    notation = floatField == std::ios_base::fixed ? std::chars_format::fixed
             : floatField == std::ios_base::scientific ? std::chars_format::scientific
             : std::chars_format::general;
    precision = static_cast<int>(format.precision());
    return true;
}


char * numberText(char * out, double value, std::chars_format notation, int precision) {
    if (std::isnan(value)) {
        std::memcpy(out, "1.#QNAN", 7);
        return out + 7;
    }
    // a double has at most 309 integer digits: 512 characters always suffice
    return format_double(out, out + NUMBER_TEXT_SIZE, value, notation, precision).ptr;
}


namespace {

/*! Appends [text, end) right-aligned in \a width characters. */
void appendRightAligned(std::string & out, const char * text, const char * end, int width, char fill) {
    const std::ptrdiff_t n = end - text;
    if (n < width)
        out.append(static_cast<std::size_t>(width - n), fill);
    out.append(text, end);
}

} // namespace


void appendFixed(std::string & out, double value, int precision, int width) {
    char buffer[NUMBER_TEXT_SIZE];
    appendRightAligned(out, buffer, numberText(buffer, value, std::chars_format::fixed, precision), width, ' ');
}


void appendInteger(std::string & out, long long value, int width, char fill) {
    char buffer[24];
    appendRightAligned(out, buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr, width, fill);
}


void writeNumber(std::ostream & out, double value) {
    if (std::isnan(value)) {
        out << "1.#QNAN";
        return;
    }
    // Fast path (result files write hundreds of thousands of numbers): the
    // text std::to_chars gives is the classic-locale text of the stream for
    // the plain, fixed and scientific notations without extra flags.
    std::chars_format notation;
    int precision;
    if (plainNumberFormat(out, notation, precision)) {
        char buffer[NUMBER_TEXT_SIZE];
        const char * end = numberText(buffer, value, notation, precision);
        out << std::string_view(buffer, static_cast<std::size_t>(end - buffer));
        return;
    }
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.flags(out.flags());
    s.precision(out.precision());
    s << value;
    out << s.str();
}

// ---------------------------------------------------------------------------
// Fast path of decimal number reading
// ---------------------------------------------------------------------------

namespace {

/*! Reads the digits at \a q into \a mantissa (times ten per digit, wrapping
    around past 2^64) and returns the position after them: eight characters
    at a time where the text has that many left, one at a time at its end. */
inline const char * digitRun(const char * q, const char * end, std::uint64_t & mantissa) {
    namespace dw = digit_words;
    while (end - q >= 8) {
        const std::uint64_t x = dw::values(dw::load(q));
        const int n = dw::leadingDigits(x);
        if (n == 0)
            return q;
        static const std::uint64_t SCALE[9] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000 };
        mantissa = mantissa * SCALE[n] + dw::value(x, n);
        q += n;
        if (n < 8)
            return q;
    }
    while (q != end && *q >= '0' && *q <= '9')
        mantissa = mantissa * 10 + static_cast<unsigned>(*q++ - '0');
    return q;
}

} // namespace

const char * parse_plain_decimal(const char * p, const char * end, double & value) {
    // powers of ten that are exact doubles
    static const double POW10[] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22
    };
    // short numbers ("12", "2.8", "14.7193") in one piece
    if (end - p >= 8) {
        if (const char * q = digit_words::readShortDecimal(p, value))
            return q;
    }
    // The digits are taken in runs: leading zeros first (they count for
    // nothing), then every digit into the mantissa. More than 19 significant
    // digits are refused after the run, so an overflow of the mantissa in
    // such a run does not matter.
    std::uint64_t mantissa = 0;
    int exponent = 0;
    const char * q = p;
    while (q != end && *q == '0')
        ++q;
    const char * run = q;
    q = digitRun(q, end, mantissa);
    long significant = q - run;
    bool anyDigit = (q != p);
    if (q != end && *q == '.') {
        const char * fraction = ++q;
        if (significant == 0)
            while (q != end && *q == '0')
                ++q;
        run = q;
        q = digitRun(q, end, mantissa);
        significant += q - run;
        exponent = -static_cast<int>(std::min<std::ptrdiff_t>(q - fraction, 100000));
        anyDigit = anyDigit || (q != fraction);
    }
    if (significant > 19)
        return nullptr;
    if (!anyDigit)
        return nullptr;
    if (q != end && (*q == 'e' || *q == 'E')) {
        // an exponent needs digits; without them the 'e' is not part of the number
        const char * r = q + 1;
        bool negative = false;
        if (r != end && (*r == '+' || *r == '-')) {
            negative = (*r == '-');
            ++r;
        }
        if (r != end && *r >= '0' && *r <= '9') {
            int e = 0;
            for (; r != end && *r >= '0' && *r <= '9'; ++r) {
                if (e > 10000)
                    return nullptr;
                e = e * 10 + (*r - '0');
            }
            exponent += negative ? -e : e;
            q = r;
        }
    }
    if (mantissa == 0) {
        value = 0.0;
        return q;
    }
    if (mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22)
        return nullptr;
    const double m = digit_words::exactDouble(mantissa);
    value = exponent < 0 ? m / POW10[-exponent] : m * POW10[exponent];
    return q;
}

} // namespace ZBL
