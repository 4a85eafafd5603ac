/*
 * Turns RTF bytes into plain text in a single forward pass. Read() checks the opening, then a
 * Reader walks the bytes, keeping the current group's state in a local and the enclosing groups'
 * states on a stack. Text from plain bytes, escapes and control words goes through put(), which
 * alone decides whether it is kept. When a limit or truncated input stops the pass early, the text
 * gathered so far stays and Read() still returns true.
 */
#include "platform/gui/RtfTextReader.h"

#include <exception>
#include <vector>

#include "base/Encoding.h"

namespace PLATFORM {

namespace {

// destinations whose text is no part of the document's text
const char * const SKIPPED[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl", "generator",
    "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "fldinst", "filetbl",
    "revtbl", "pgdsctbl", "footnote", "annotation", "bkmkstart", "bkmkend", "nonshppict", "shpinst", "mmathPr",
};

struct Named {
    const char *    word;
    wchar_t         character;
};

const Named CHARACTERS[] = {
    { "par", L'\n' }, { "line", L'\n' }, { "sect", L'\n' }, { "page", L'\n' }, { "row", L'\n' },
    { "tab", L'\t' }, { "cell", L'\t' }, { "emdash", 0x2014 }, { "endash", 0x2013 }, { "bullet", 0x2022 },
    { "lquote", 0x2018 }, { "rquote", 0x2019 }, { "ldblquote", 0x201C }, { "rdblquote", 0x201D },
    { "emspace", L' ' }, { "enspace", L' ' }, { "qmspace", L' ' },
};

// State that braces save and restore. A nested group starts with a copy of its parent's values,
// and changes made inside it end at its '}'.
struct Group {
    bool skip = false;      ///< the group's text is not taken
    int  unicodeSkip = 1;   ///< characters standing in for each \uN
};

class Reader {
public:
    Reader(const std::string & bytes, std::wstring & text) : b(bytes), out(text) {}

    void run() {
        std::vector<Group> groups;
        Group group;
        int pendingSkip = 0;            // replacement characters still to drop after \uN
        bool ignorableNext = false;     // \* seen: the next destination is passed over if unknown
        std::size_t p = 0;
        while (p < b.size() && out.size() < RtfTextReader::MAX_CHARACTERS) {
            const char c = b[p];
            if (c == '{') {
                // Each open brace costs one stack entry, so this bounds the memory that input made
                // of braces can take.
                if (static_cast<int>(groups.size()) >= RtfTextReader::MAX_DEPTH)
                    return;
                // The current state is saved but not reset, so everything nested in a skipped
                // group is skipped too.
                groups.push_back(group);
                ++p;
                pendingSkip = 0;
                continue;
            }
            if (c == '}') {
                // Read() cuts off the first '{', so the document's own group has no stack entry
                // and its '}' arrives here. Bytes after it are not read.
                if (groups.empty())
                    return;     // the document's group ends
                group = groups.back();
                groups.pop_back();
                ++p;
                pendingSkip = 0;
                continue;
            }
            // Bare line ends only wrap the RTF source. They add no text and do not count as
            // replacement characters.
            if (c == '\r' || c == '\n') {
                ++p;
                continue;
            }
            if (c != '\\') {
                ++p;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                put(ansi(std::string(1, c)), group);
                continue;
            }
            // a control symbol or word
            ++p;
            if (p >= b.size())
                return;
            const char s = b[p];
            if (!isLetter(s)) {
                ++p;
                if (s == '\'') {
                    // Two digits must follow. For \'e9 they give 14 * 16 + 9 = 233, one byte of
                    // the code page.
                    if (p + 2 > b.size())
                        return;
                    const int hi = hex(b[p]);
                    const int lo = hex(b[p + 1]);
                    p += 2;
                    // Both bytes are already consumed here, so a malformed escape disappears
                    // without leaving its digits in the text.
                    if (hi < 0 || lo < 0)
                        continue;
                    if (pendingSkip > 0) {
                        --pendingSkip;
                        continue;
                    }
                    put(ansi(std::string(1, static_cast<char>(hi * 16 + lo))), group);
                }
                else if (s == '*') {
                    ignorableNext = true;
                }
                else if (s == '\\' || s == '{' || s == '}') {
                    put(std::wstring(1, static_cast<wchar_t>(s)), group);
                }
                else if (s == '~') {
                    put(std::wstring(1, 0x00A0), group);
                }
                else if (s == '_') {
                    put(L"-", group);
                }
                else if (s == '\r' || s == '\n') {
                    // A backslash before a line end is a paragraph break. With CR LF the CR gives
                    // the '\n' and the LF is then dropped as a bare line end, so only one break
                    // results.
                    put(L"\n", group);
                }
                continue;
            }
            const std::size_t start = p;
            while (p < b.size() && isLetter(b[p]) && p - start < 32)
                ++p;
            const std::string word = b.substr(start, p - start);
            bool hasNumber = false;
            long number = 0;
            bool negative = false;
            if (p < b.size() && b[p] == '-') {
                negative = true;
                ++p;
            }
            const std::size_t digits = p;
            while (p < b.size() && b[p] >= '0' && b[p] <= '9' && p - digits < 10) {
                number = number * 10 + (b[p] - '0');
                ++p;
            }
            hasNumber = p > digits;
            if (negative)
                number = -number;
            if (p < b.size() && b[p] == ' ')
                ++p;    // the delimiter belongs to the word

            const bool ignorable = ignorableNext;
            ignorableNext = false;
            // Must come before any further scanning, since the raw bytes may contain braces and
            // backslashes that would upset the group stack.
            if (word == "bin") {
                // binary data: passed over
                const std::size_t n = hasNumber && number > 0 ? static_cast<std::size_t>(number) : 0;
                // Compared with what is left rather than by adding first, so a huge count cannot
                // wrap around: \bin500 with 20 bytes left goes to the end.
                p = n < b.size() - p ? p + n : b.size();
                continue;
            }
            if (word == "u" && hasNumber) {
                // RTF writes the number as a signed 16-bit value, so codes above 32767 come out
                // negative: -4051 + 65536 = 61485, which is 0xF02D.
                const long u = number < 0 ? number + 65536 : number;
                if (u >= 0 && u < 65536)
                    unicode(static_cast<unsigned long>(u), group);
                pendingSkip = group.unicodeSkip;
                continue;
            }
            if (word == "uc" && hasNumber) {
                // Counts outside 0 to 15 fall back to 1, so a damaged number cannot swallow a long
                // stretch of text.
                group.unicodeSkip = number >= 0 && number < 16 ? static_cast<int>(number) : 1;
                continue;
            }
            // After \*, whatever word arrives here closes the group to text, whether it is listed
            // or not. The skip lasts until the group's '}' restores the outer state.
            if (skipped(word) || ignorable) {
                group.skip = true;
                continue;
            }
            // Words not in the table, such as those for fonts and formatting, match nothing and
            // leave no trace in the text.
            for (const Named & n : CHARACTERS)
                if (word == n.word) {
                    put(std::wstring(1, n.character), group);
                    break;
                }
        }
    }

private:
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    static int hex(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    static bool skipped(const std::string & word) {
        for (const char * s : SKIPPED)
            if (word == s)
                return true;
        return false;
    }

    // Converts a single byte. A zero byte, or one the conversion rejects with an exception,
    // becomes an empty string, so one bad byte is lost and the reading goes on.
    static std::wstring ansi(const std::string & c) {
        if (c[0] == '\0')
            return std::wstring();
        if (static_cast<unsigned char>(c[0]) < 0x80)
            return std::wstring(1, static_cast<wchar_t>(c[0]));
        try {
            return ZBL::ANSIToWstring(c, false);
        } catch (const std::exception &) {
            return std::wstring();
        }
    }

    /*! A UTF-16 code unit; surrogate pairs are joined, lone halves dropped. */
    void unicode(unsigned long u, const Group & group) {
        if (u >= 0xD800 && u < 0xDC00) {
            highSurrogate = u;
            return;
        }
        if (u >= 0xDC00 && u < 0xE000) {
            if (highSurrogate != 0)
                put(std::wstring(1, static_cast<wchar_t>(0x10000 + ((highSurrogate - 0xD800) << 10) + (u - 0xDC00))),
                    group);
            highSurrogate = 0;
            return;
        }
        highSurrogate = 0;
        put(std::wstring(1, static_cast<wchar_t>(u)), group);
    }

    void put(const std::wstring & text, const Group & group) {
        if (group.skip)
            return;
        for (wchar_t c : text) {
            // Drops control characters other than line feed and tab, and the replacement character
            // that marks undecodable input.
            if ((c < 0x20 && c != L'\n' && c != L'\t') || c == 0xFFFD)
                continue;
            if (out.size() >= RtfTextReader::MAX_CHARACTERS)
                return;
            out.push_back(c);
        }
    }

    // Read() passes a temporary string, which lives only until the end of that statement, so a
    // Reader must not be kept beyond its run().
    const std::string & b;
    std::wstring &      out;
    // Zero means that no half is waiting; it cannot be mistaken for one, as those start at 0xD800.
    unsigned long       highSurrogate = 0;
};

} // namespace

// All trailing line breaks are removed, not just one: "A\par B\par\par" gives "A\nB". Input
// shorter than the five opening characters fails the comparison and returns false.
bool RtfTextReader::Read(const std::string & bytes, std::wstring & text) {
    text.clear();
    if (bytes.compare(0, 5, "{\\rtf") != 0)
        return false;
    // the document's own group is entered by the reader's first '{'
    Reader(bytes.substr(1), text).run();
    // a closing paragraph mark adds no line of its own
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return true;
}

} // namespace PLATFORM
