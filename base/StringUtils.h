#ifndef BASE_STRINGUTILS_H
#define BASE_STRINGUTILS_H

#include <charconv>
#include <ios>
#include <iosfwd>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/*! String utilities on which all keyword/section text readers rest.

    Texts are std::string (UTF-8 inside the models); positions and lengths
    count bytes. White space, where these functions trim or test for blank
    lines themselves, is blank, tab and carriage return. Numbers are read and
    written independently of the process locale; a not-a-number is written
    as "1.#QNAN" and read back from that text or from "nan".
*/
namespace ZBL {

// ---------------------------------------------------------------------------
// Trimming and keyword lines
// ---------------------------------------------------------------------------

/*! Removes all leading and trailing characters of \a str that occur in
    \a trimChars, in place. A text of such characters only becomes empty. */
void trim(std::string & str, const std::string & trimChars = " \t\r");

/*! The text of a line for a message: the \a size characters at \a data,
    or, for a longer line, its first \a limit characters and "...", so that
    a message quoting a damaged line (a file of one huge line) stays short. */
std::string quoteBeginning(const char * data, std::size_t size, std::size_t limit = 200);

/*! Removes a UTF-8 byte-order mark from the beginning of \a line (the first
    line of a file an editor saved with one). */
void dropByteOrderMark(std::string & line);

/*! Like trim(), but returns a trimmed copy and leaves \a str unchanged. */
std::string trim_copy(const std::string & str, const std::string & trimChars = " \t\r");

/*! Removes one leading "[", one trailing "]" and then one trailing "=" in
    place: "[MODEL]" -> "MODEL", "[x=]" -> "x", "KEY =" -> "KEY ".
    "]", "[", "[]" and "=" give an empty text. Returns \a str. */
std::string & strip_brackets(std::string & str);

/*! \a text without its leading and trailing blanks, tabs and carriage
    returns, as a view into \a text. */
std::string_view trim_view(std::string_view text);

/*! The name of a header line: \a line trimmed as trim() does and stripped
    of its brackets as strip_brackets() does ("  [SELECTION] " -> "SELECTION"),
    as a view into \a line; nothing is copied. */
std::string_view bracketed_keyword(std::string_view line);

/*! Cuts \a str in place before its first ";". Returns \a str. */
std::string & strip_comment(std::string & str);

/*! Splits \a line at its first "=" into \a keyword and \a value, both
    trimmed of blank, tab and carriage return, and returns true.
    Without "=" the keyword is empty, the value is the whole (untrimmed) line
    and the result is false. */
bool split_keyword_value(const std::string & line, std::string & keyword, std::string & value);

/*! The same with views into \a line: nothing is copied. */
bool split_keyword_value(std::string_view line, std::string_view & keyword, std::string_view & value);

// ---------------------------------------------------------------------------
// Case-insensitive comparison and search (bytes lower-cased as in the
// classic locale: only A-Z change)
// ---------------------------------------------------------------------------

/*! True when both texts have the same length and agree case-insensitively. */
bool string_nocase_equal(const std::string & first, const std::string & second);

/*! Case-insensitive lexicographic ordering, usable for sorting. */
bool string_nocase_less(const std::string & first, const std::string & second);

/*! First position of \a pattern in \a text (case-insensitive), or -1.
    An empty text gives -1; otherwise an empty pattern gives 0. */
int string_nocase_find(const std::string & text, const std::string & pattern);

// ---------------------------------------------------------------------------
// Splitting
// ---------------------------------------------------------------------------

/*! Splits \a str at every \a delim into \a tokens (cleared first).
    Leading, trailing and doubled separators give no empty tokens. With
    \a trimTokens each token is trimmed of blank, tab and carriage return
    (a token of blanks only thus gives an empty text).
    Returns the number of tokens. */
int explode(const std::string & str, std::list<std::string> & tokens, char delim, bool trimTokens = false);
int explode(const std::string & str, std::vector<std::string> & tokens, char delim, bool trimTokens = false);

/*! Length of the separator record of explode_with_separators(). */
const std::size_t EXPLODE_SEPARATOR_RECORD_SIZE = 500;

/*! Splits \a str at any character of \a separators into \a tokens (cleared
    first; empty tokens between adjacent separators are kept).
    \a separatorRecord is resized to exactly 500 characters (new places NUL);
    position k receives the separator that ended token k, and a blank marks
    the end of the last token when the text does not end in a separator.
    Text after the 500th separator is dropped. Returns the number of tokens. */
int explode_with_separators(const std::string & str, std::list<std::string> & tokens,
                            std::string & separatorRecord, const std::string & separators);

/*! Takes the part before the first \a delim off the front of \a str and
    returns it; the separator is removed as well. Without a separator the
    result is empty and \a str stays unchanged. */
std::string extract_token(std::string & str, char delim);

/*! Splits a section file into one text per title.
    Blank lines and lines whose first non-blank character is one of
    \a commentChars are skipped. A line that, trimmed and stripped of its
    brackets, equals a title (case-sensitive) makes that title's section
    current; every other line is appended as read, with a line feed, to the
    current section. A content line before the first header throws
    ZBL::Exception "Expected section header in first non-empty line:\n'<line>'".
    \a sections is resized to the number of titles; section i belongs to
    title i. Sections whose header never occurs stay empty. */
void explode_sections(std::istream & in, const std::vector<std::string> & titles,
                      std::vector<std::string> & sections, const std::string & commentChars = ";");

/*! The same over given lines; each section is a list of the unchanged lines. */
void explode_sections(const std::vector<std::string> & lines, const std::vector<std::string> & titles,
                      std::vector<std::vector<std::string> > & sections,
                      const std::string & commentChars = ";");

/*! Splits \a str into blocks, each begun by a line "[title]" (or "title").
    Comments (";") are removed and lines trimmed; empty lines are skipped.
    Each block holds its cleaned lines, each followed by a line feed.
    A content line before the first title line throws ZBL::Exception
    "Expected keyword/section title!". */
void explode_section(const std::string & str, const std::string & title, std::vector<std::string> & blocks);

// ---------------------------------------------------------------------------
// Numbers (locale-independent)
// ---------------------------------------------------------------------------

/*! The fast path of reading a plain decimal number: at \a p (no white space,
    no sign) digits, an optional '.' with digits, an optional exponent ('e' or
    'E', an optional sign, digits), with at most 19 significant digits and a
    value that can be computed exactly from them (Clinger's fast path: a
    mantissa below 2^53 and a power of ten up to 10^22). Returns the position
    after the number and sets \a value, which is then the same correctly
    rounded value that std::from_chars gives for the text; returns nullptr for
    any other text, which the caller then reads with std::from_chars. */
const char * parse_plain_decimal(const char * p, const char * end, double & value);

namespace detail {
/*! Throws ZBL::Exception "Could not convert '<str>' into value." at "[string2val]". */
[[noreturn]] void throwString2valError(const std::string & str);
} // namespace detail

/*! Reads one value of type T from the start of \a str.
    Leading white space is skipped, the decimal separator is "." whatever the
    process locale, floating-point types accept an exponent, "inf" and "nan".
    The text "1.#QNAN" gives a not-a-number (0 for integer types).
    Characters after the value are not examined: "12abc" gives 12, "1.5"
    read as int gives 1. Throws ZBL::Exception "Could not convert '<str>' into
    value." at "[string2val]" when no value can be read (also on overflow, and
    for a negative number read as an unsigned type). */
template <typename T>
T string2val(const std::string & str) {
    std::istringstream in(str);
    in.imbue(std::locale::classic());
    T val;
    if (!(in >> val))
        detail::throwString2valError(str);
    return val;
}

// Fast, locale-independent forms for the number types (defined in StringUtils.cpp).
template <> double             string2val<double>(const std::string & str);
template <> float              string2val<float>(const std::string & str);
template <> long double        string2val<long double>(const std::string & str);
template <> short              string2val<short>(const std::string & str);
template <> unsigned short     string2val<unsigned short>(const std::string & str);
template <> int                string2val<int>(const std::string & str);
template <> unsigned int       string2val<unsigned int>(const std::string & str);
template <> long               string2val<long>(const std::string & str);
template <> unsigned long      string2val<unsigned long>(const std::string & str);
template <> long long          string2val<long long>(const std::string & str);
template <> unsigned long long string2val<unsigned long long>(const std::string & str);

/*! Writes \a val as a default standard text stream with the classic locale
    does: integers in decimal, floating-point numbers with six significant
    digits in general notation, bool as "1"/"0". A not-a-number gives
    "1.#QNAN". */
template <typename T>
std::string val2string(const T & val) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << val;
    return out.str();
}

template <> std::string val2string<double>(const double & val);
template <> std::string val2string<float>(const float & val);
template <> std::string val2string<int>(const int & val);
template <> std::string val2string<unsigned int>(const unsigned int & val);
template <> std::string val2string<long>(const long & val);
template <> std::string val2string<unsigned long>(const unsigned long & val);
template <> std::string val2string<long long>(const long long & val);
template <> std::string val2string<unsigned long long>(const unsigned long long & val);
template <> std::string val2string<bool>(const bool & val);

/*! Appends every number of \a str to \a vec until a text is met that is no
    number; the rest is ignored without error. \a vec is not cleared. */
void string2vector(const std::string & str, std::vector<double> & vec);

/*! The numbers at the start of [\a first, \a last), read as string2vector()
    reads them: the first \a max of them go to \a out; returns how many
    there are (also those beyond \a max). */
std::size_t parseDoubles(const char * first, const char * last, double * out, std::size_t max);

// ---------------------------------------------------------------------------
// Replacement and case
// ---------------------------------------------------------------------------

/*! Returns a copy of \a str with occurrences of \a search replaced by
    \a replacement. Mode 0: nothing; 1: every occurrence, left to right,
    inserted text is not searched again; 2: the first; 3: the last;
    other modes: nothing. An empty search text, or one equal to the
    replacement, returns the text unchanged. */
std::string replace_string(const std::string & str, const std::string & search,
                           const std::string & replacement, int mode = 1);

/*! Lower-case copy (classic locale: only A-Z change). */
std::string string_tolower(const std::string & str);
/*! Upper-case copy (classic locale: only a-z change). */
std::string string_toupper(const std::string & str);

// ---------------------------------------------------------------------------
// Disk space
// ---------------------------------------------------------------------------

/*! Free space (available to the current user) of the file system that
    holds \a path, in whole MiB (1 MiB = 1048576 bytes), rounded down.
    A path that does not exist yet is measured at its nearest existing
    parent folder; an empty path at the current folder.
    0 when it cannot be determined; INT_MAX when the space exceeds an int. */
int freeDiskSpace(const std::string & path);

// Number text on streams, independent of the stream's and the process's locale.
/*! Reads one floating-point number from \a in as formatted extraction does
    (leading white space skipped; the number ends at the first character
    that cannot continue it, so "3mm" gives 3 and leaves "mm"), but always
    with the classic locale, whatever locale the stream or the process uses.
    The texts "1.#QNAN" and "nan" give a not-a-number, "inf" infinity.
    On failure the stream's fail bit is set and \a value is unchanged. */
bool readNumber(std::istream & in, double & value);

/*! Writes \a value with the flags, precision, width and fill of \a out, but
    always with the classic locale. A not-a-number is written "1.#QNAN". */
void writeNumber(std::ostream & out, double value);

/*! Room that numberText() needs at most. */
const std::size_t NUMBER_TEXT_SIZE = 512;

/*! The notation and precision with which std::to_chars writes a number as a
    classic-locale stream with the flags and precision of \a format does
    (its width and fill aside): true for the plain, fixed and scientific
    notations with a precision of 0 to 100; false when the flags ask for
    more (a shown point or sign, upper case, hexadecimal notation). */
bool plainNumberFormat(const std::ios_base & format, std::chars_format & notation, int & precision);

/*! Writes \a value at \a out (room for NUMBER_TEXT_SIZE characters) as
    std::to_chars with \a notation and \a precision (0 to 100) does, a
    not-a-number as "1.#QNAN"; returns the end of the text. With the
    notation and precision of plainNumberFormat() this is the text
    writeNumber() writes, without the stream's cost per number. */
char * numberText(char * out, double value, std::chars_format notation, int precision);

/*! Appends \a value to \a out as a classic-locale stream with std::fixed,
    \a precision (0 to 100) and width \a width writes it: right-aligned,
    blanks before; a not-a-number as "1.#QNAN". */
void appendFixed(std::string & out, double value, int precision, int width);

/*! Appends \a value to \a out right-aligned in \a width characters, \a fill
    before it (as a stream with std::right, std::setw and std::setfill). */
void appendInteger(std::string & out, long long value, int width, char fill);

} // namespace ZBL

#endif // BASE_STRINGUTILS_H
