#ifndef MODEL_ENTRYREADING_H
#define MODEL_ENTRYREADING_H

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/Parameter.h"
#include "base/StringUtils.h"

/*! Reading of the keyword lines of a project-file section or entry:
    "KEYWORD = value" lines, parameters with units, plain numbers and
    enumeration keywords.

    Every function takes the function id of the reader that calls it; its
    errors and messages are sent under that id, so that they name the reader
    and not these helpers. Errors are ZBL::Exception objects unless said
    otherwise.
*/
namespace MORVENA {

/*! "Invalid parameter value '<value>' for keyword '<keyword>'!" */
std::string invalidValueText(const std::string & value, const std::string & keyword);

/*! The error of a value that cannot be read: invalidValueText() at
    \a functionId. */
ZBL::Exception invalidValueError(const std::string & value, const std::string & keyword, const char * functionId);

/*! Splits \a line at its first "=" into the trimmed \a keyword and \a value.
    Throws "Expected keyword, got '<line>'!" for a line without "=" and
    "Missing value for keyword '<keyword>'!" for an empty value. */
void splitKeywordLine(const std::string & line, std::string & keyword, std::string & value,
                      const char * functionId);

/*! The same with views into \a line. */
void splitKeywordLine(std::string_view line, std::string_view & keyword, std::string_view & value,
                      const char * functionId);

/*! Same for a line that may be blank or padded: returns false for a blank
    line; otherwise splits the trimmed line, so that the error of a line
    without "=" quotes the line without its leading and trailing blanks. */
bool splitEntryLine(const std::string & line, std::string & keyword, std::string & value,
                    const char * functionId);

/*! Reads the next line of \a in that is not blank and splits it with
    splitKeywordLine() (the line as it stands, not trimmed). Returns false at
    the end of \a in. */
bool nextKeywordLine(std::istream & in, std::string & keyword, std::string & value, const char * functionId);

/*! The same; \a line receives the line read (also when splitting it
    throws), empty at the end of \a in. */
bool nextKeywordLine(std::istream & in, std::string & keyword, std::string & value, const char * functionId,
                     std::string & line);

/*! Sends the warning (level -1) of an entry reader that stops at a line it
    cannot read and keeps what it read before: "<entry>: reading stopped at
    the line '<line>'; that line and the lines after it are not read, the
    entry is used as read." \a entry names the entry, for example "Field
    condition 'Source' (WATSOURCE)". */
void warnEntryReadStopped(const std::string & entry, const std::string & line, const char * functionId);

/*! Takes the next line of \a text from \a pos on, as std::getline takes it
    from a stream over \a text: up to the next line feed (not included) or
    the end of the text. Returns false when \a pos is at the end of the text;
    otherwise \a line, a view into \a text, receives the line and \a pos
    moves past it. */
bool nextLine(std::string_view text, std::size_t & pos, std::string_view & line);

/*! nextKeywordLine() over the lines of \a text from \a pos on (nextLine()),
    with \a keyword and \a value as views into \a text. */
bool nextKeywordLine(std::string_view text, std::size_t & pos, std::string_view & keyword,
                     std::string_view & value, const char * functionId);

/*! Sends "Invalid or deprecated keyword '<keyword>' in this section!" as a
    warning of level 3: an unknown keyword is passed over. */
void warnUnknownKeyword(const std::string & keyword, const char * functionId);

/*! Sets \a para from the "value unit" text \a text under the name \a name.
    Returns false (never throws) for a text that is no number followed by a
    known unit. \a para is set directly: a rejected text may leave a changed
    value behind. */
bool trySetParameter(ZBL::Parameter & para, const std::string & name, const std::string & text);

/*! How setParameter() treats a unit name that is not in the unit list. */
enum class UnknownUnit {
    InvalidValue,   ///< the invalid-value error of the keyword
    OwnError        ///< the unit list's own error, passed on as it is
};

/*! Sets \a para from the "value unit" text \a value under the name
    \a keyword, or throws invalidValueError(). \a para changes only on
    success. */
void setParameter(ZBL::Parameter & para, const std::string & keyword, const std::string & value,
                  const char * functionId, UnknownUnit unknownUnit = UnknownUnit::InvalidValue);

/*! Converts \a value into a number of type T (locale-free, as
    ZBL::string2val reads it), or throws invalidValueError(). */
template <typename T>
T readKeywordNumber(const std::string & keyword, const std::string & value, const char * functionId) {
    try {
        return ZBL::string2val<T>(value);
    }
    catch (ZBL::Exception &) {
        throw invalidValueError(value, keyword, functionId);
    }
}

/*! The enumeration value of \a value in the keyword list \a enumType. An
    unknown keyword sends the list's error as an error message and throws
    \a errorText. */
int readEnumeration(const char * enumType, const std::string & value, const std::string & errorText,
                    const char * functionId);

/*! The enumeration value of \a word in the keyword list \a enumType. An
    unknown word sends the list's error as an error message and throws the
    invalid-value error of \a keyword and its whole \a value. */
int readEnumerationOf(const char * enumType, const std::string & word, const std::string & keyword,
                      const std::string & value, const char * functionId);

/*! The next word of \a text from \a pos on, as a stream extraction of a
    string reads it (white space of the classic locale skipped first: blank,
    tab, line feed, vertical tab, form feed, carriage return); \a pos is left
    after the word. False, with \a word unchanged, when only white space is
    left. */
bool nextWord(const std::string & text, std::size_t & pos, std::string & word);

/*! Reads the blank-separated words of \a value as keywords of the list
    \a enumType and hands the value of each to \a take, in order. The first
    unknown word fails as readEnumerationOf() says; the words before it have
    been handed on. */
template <typename Take>
void readEnumerationWords(const char * enumType, const std::string & keyword, const std::string & value,
                          const char * functionId, Take && take)
{
    std::size_t pos = 0;
    std::string word;
    while (nextWord(value, pos, word))
        take(readEnumerationOf(enumType, word, keyword, value, functionId));
}

/*! Calls handle(keyword, value) for each line of \a text in order, split
    by splitEntryLine(): blank lines are passed over. */
template <typename Handle>
void forEachEntryLine(const std::string & text, const char * functionId, Handle && handle) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string keyword, value;
        if (splitEntryLine(line, keyword, value, functionId))
            handle(keyword, value);
    }
}

/*! Calls handle(keyword, value) for each line of \a text in order, split
    by splitKeywordLine(): every line must be a keyword line (a blank line
    fails as a line without "="). */
template <typename Handle>
void forEachKeywordLine(const std::string & text, const char * functionId, Handle && handle) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string keyword, value;
        splitKeywordLine(line, keyword, value, functionId);
        handle(keyword, value);
    }
}

/*! Runs \a read. Any std::exception it throws is sent as an error message
    and replaced by \a errorText, both at \a functionId. */
template <typename Read>
void readOrFail(const char * errorText, const char * functionId, Read && read) {
    try {
        read();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, functionId, -1);
        throw ZBL::Exception(errorText, functionId);
    }
}

/*! Reads an entry: forEachEntryLine() within readOrFail(). */
template <typename Handle>
void readEntryLines(const std::string & text, const char * errorText, const char * functionId, Handle && handle) {
    readOrFail(errorText, functionId, [&]() { forEachEntryLine(text, functionId, handle); });
}

/*! Reads a section whose every line is a keyword line: forEachKeywordLine()
    within readOrFail(). */
template <typename Handle>
void readKeywordLines(const std::string & text, const char * errorText, const char * functionId, Handle && handle) {
    readOrFail(errorText, functionId, [&]() { forEachKeywordLine(text, functionId, handle); });
}

} // namespace MORVENA

#endif // MODEL_ENTRYREADING_H
