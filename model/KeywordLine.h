#ifndef MODEL_KEYWORDLINE_H
#define MODEL_KEYWORDLINE_H

#include <bitset>
#include <cstddef>
#include <iosfwd>
#include <ostream>
#include <string>
#include <string_view>

#include "base/Parameter.h"
#include "base/StringUtils.h"
#include "model/KeywordList.h"

/*! The line layout of the project file, shared by all section writers.

    A keyword line is: the indentation (blanks), the keyword left-aligned and
    padded with blanks to KEYWORD_WIDTH characters (a longer keyword is
    written in full, without padding), " = ", the value and a line feed:

        "  GEOMETRY                 = PLANE2D\n"

    Nested sub-sections are indented by two more blanks than their parent.
    A top-level section closes with an empty line, "; " followed by 78
    asterisks, and an empty line (writeSectionEnd).

    Numbers are written with the flags and precision of the target stream
    (the project writer sets none: general notation, six significant digits)
    but always with the classic locale; a not-a-number is written "1.#QNAN".
    The stream's own flags are left as they were.

    Parameters with units (ZBL::Parameter) write their own line with
    ZBL::Parameter::write(out, indent, KEYWORD_WIDTH); writeParameterLine()
    writes it under a given keyword.
*/
namespace MORVENA {

/*! Width of the keyword column of a keyword line. */
const unsigned int KEYWORD_WIDTH = 24;

/*! Appends \a indent blanks, \a keyword left-aligned in \a width characters
    and " = " to \a text: the keyword field that writeKeywordField() writes. */
void appendKeywordField(std::string & text, unsigned int indent, std::string_view keyword,
                        unsigned int width = KEYWORD_WIDTH);

/*! Appends the keyword line with a text value that writeKeywordLine()
    writes to \a text. */
void appendKeywordLine(std::string & text, unsigned int indent, std::string_view keyword, std::string_view value,
                       unsigned int width = KEYWORD_WIDTH);

/*! Appends the header line that writeSubsectionHeader() writes to \a text. */
void appendSubsectionHeader(std::string & text, unsigned int indent, std::string_view name);

/*! Appends the flags line that writeFlagsLine() writes to \a text. When a
    keyword cannot be found (ZBL::Exception), the text appended up to there
    stays. */
template <std::size_t N>
void appendFlagsLine(std::string & text, unsigned int indent, std::string_view keyword, const char * enumType,
                     const std::bitset<N> & flags)
{
    if (flags.none())
        return;
    appendKeywordField(text, indent, keyword);
    for (std::size_t i = 0; i < N; ++i) {
        if (flags.test(i)) {
            text += KeywordList::Keyword(enumType, static_cast<int>(i));
            text += ' ';
        }
    }
    text += '\n';
}

/*! Writes \a indent blanks, \a keyword left-aligned in \a width characters
    and " = " (no value, no line end). Returns \a out. */
std::ostream & writeKeywordField(std::ostream & out, unsigned int indent, const std::string & keyword,
                                 unsigned int width = KEYWORD_WIDTH);

/*! Writes one keyword line with a text value: indentation, padded keyword,
    " = ", \a value and "\n". */
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const std::string & value, unsigned int width = KEYWORD_WIDTH);

/*! Same, with a text literal as value (keeps literals from choosing the
    number overloads). */
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const char * value, unsigned int width = KEYWORD_WIDTH);

/*! Same, with a floating-point value formatted by the stream's flags and
    precision in the classic locale ("1.#QNAN" for a not-a-number). */
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      double value, unsigned int width = KEYWORD_WIDTH);

/*! Same, with an integer value (decimal, classic locale). */
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      int value, unsigned int width = KEYWORD_WIDTH);
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned int value, unsigned int width = KEYWORD_WIDTH);
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned long value, unsigned int width = KEYWORD_WIDTH);

/*! Switches are written as "yes"/"no": pass yesNo(flag). A bare bool would
    otherwise be written as "1"/"0". */
void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      bool value, unsigned int width = KEYWORD_WIDTH) = delete;

/*! "yes" for true, "no" for false: the switch words of the project file. */
const char * yesNo(bool flag);

/*! Numbers are written as writeKeywordLine formats them: the stream's flags
    and precision, classic locale, "1.#QNAN" for a not-a-number. */
using ZBL::writeNumber;

/*! Writes the line of \a para under \a keyword, whatever name the parameter
    carries, so that the reader finds it again: indentation, padded keyword,
    " = ", the value in its IO unit, a blank, the unit name and a line end
    (ZBL::Parameter::write with KEYWORD_WIDTH). */
void writeParameterLine(std::ostream & out, unsigned int indent, const ZBL::Parameter & para,
                        const std::string & keyword);

/*! Writes the line of each of the \a count parameters of \a para that has a
    name, in order, under the keyword of its index in the keyword list
    \a enumType. */
void writeParameterLines(std::ostream & out, unsigned int indent, const ZBL::Parameter * para, int count,
                         const char * enumType);

/*! Writes a keyword line listing the set \a flags by the keywords of their
    indexes in the keyword list \a enumType, in index order, each followed by
    a blank: "  FLAGS                    = A B \n". Nothing is written when no
    flag is set. */
template <std::size_t N>
void writeFlagsLine(std::ostream & out, unsigned int indent, const std::string & keyword, const char * enumType,
                    const std::bitset<N> & flags)
{
    // one write per line; what was composed before a failing keyword is
    // written before the error goes on
    std::string text;
    try {
        appendFlagsLine(text, indent, keyword, enumType, flags);
    }
    catch (...) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        throw;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/*! Writes \a indent blanks and "[" + \a name + "]\n": the header line of an
    entry or a nested sub-section. */
void writeSubsectionHeader(std::ostream & out, unsigned int indent, const std::string & name);

/*! "; " followed by 78 asterisks (no line end): the separator line that
    closes a top-level section. */
const std::string & sectionSeparator();

/*! Writes "\n; " + 78 asterisks + "\n\n": an empty line after the last
    keyword line, the separator line and an empty line. */
void writeSectionEnd(std::ostream & out);

/*! Writes "[" + \a name + "]\n\n": a top-level section header followed by an
    empty line. */
void writeSectionHeader(std::ostream & out, const std::string & name);

} // namespace MORVENA

#endif // MODEL_KEYWORDLINE_H
