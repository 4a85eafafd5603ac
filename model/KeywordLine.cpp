/*
 * Lays out keyword lines by appending indentation, padded keyword and value to a string and
 * passing the finished text to the stream in one write. The append functions hold the layout and
 * work on any string; the text and sub-section writers wrap them around a buffer kept per thread.
 * Integers are turned into text first and take the same path, while floating-point values are
 * formatted by the stream itself. Parameters write their own line once they carry the right
 * keyword.
 */
#include "model/KeywordLine.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

namespace MORVENA {

void appendKeywordField(std::string & text, unsigned int indent, std::string_view keyword, unsigned int width) {
    // Padding is done by hand so that the stream's width and adjustment
    // flags are neither used nor changed.
    text.append(indent, ' ');
    text += keyword;
    // The test guards the unsigned subtraction, which would wrap to a huge count for a longer
    // keyword. With width 24, "GEOMETRY" (8 characters) gets 16 blanks and one of 30 characters
    // gets none.
    if (keyword.size() < width)
        text.append(width - keyword.size(), ' ');
    text += " = ";
}

void appendKeywordLine(std::string & text, unsigned int indent, std::string_view keyword, std::string_view value,
                       unsigned int width)
{
    appendKeywordField(text, indent, keyword, width);
    text += value;
    text += '\n';
}

void appendSubsectionHeader(std::string & text, unsigned int indent, std::string_view name) {
    text.append(indent, ' ');
    text += '[';
    text += name;
    text += "]\n";
}

namespace {

/*! The text of one line, composed before it goes to the stream in one write. */
std::string & lineBuffer() {
    // Each thread reuses one string, which saves allocations. Every call empties that string, so a
    // caller must write its line out before anything else on the thread asks for the buffer.
    thread_local std::string line;
    line.clear();
    return line;
}

void writeText(std::ostream & out, const std::string & text) {
    // Unformatted output: a field width or fill set on the stream does not affect the line.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

std::ostream & writeKeywordField(std::ostream & out, unsigned int indent, const std::string & keyword,
                                 unsigned int width)
{
    std::string & line = lineBuffer();
    appendKeywordField(line, indent, keyword, width);
    writeText(out, line);
    return out;
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const std::string & value, unsigned int width)
{
    std::string & line = lineBuffer();
    appendKeywordLine(line, indent, keyword, value, width);
    writeText(out, line);
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const char * value, unsigned int width)
{
    std::string & line = lineBuffer();
    // A null pointer gives an empty value; building a string_view directly from null would be
    // undefined.
    appendKeywordLine(line, indent, keyword, value ? std::string_view(value) : std::string_view(), width);
    writeText(out, line);
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      double value, unsigned int width)
{
    // The number depends on the stream's flags and precision, so it cannot be composed in the
    // buffer; the line goes out in three steps: field, number, line feed.
    writeKeywordField(out, indent, keyword, width);
    writeNumber(out, value);
    out << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      int value, unsigned int width)
{
    // The std::string argument selects the text overload, so this does not call itself. The digits
    // are always plain decimal, even if the stream is set to hexadecimal.
    writeKeywordLine(out, indent, keyword, std::to_string(value), width);
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned int value, unsigned int width)
{
    writeKeywordLine(out, indent, keyword, std::to_string(value), width);
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned long value, unsigned int width)
{
    writeKeywordLine(out, indent, keyword, std::to_string(value), width);
}

const char * yesNo(bool flag) {
    return flag ? "yes" : "no";
}

const std::string & sectionSeparator() {
    static const std::string line = "; " + std::string(78, '*');
    return line;
}

void writeSectionEnd(std::ostream & out) {
    out << '\n' << sectionSeparator() << "\n\n";
}

void writeSectionHeader(std::ostream & out, const std::string & name) {
    out << '[' << name << "]\n\n";
}

void writeSubsectionHeader(std::ostream & out, unsigned int indent, const std::string & name) {
    std::string & line = lineBuffer();
    appendSubsectionHeader(line, indent, name);
    writeText(out, line);
}

void writeParameterLine(std::ostream & out, unsigned int indent, const ZBL::Parameter & para,
                        const std::string & keyword)
{
    // The keyword is set on a copy because write() takes it from the parameter's name; the
    // caller's parameter keeps its own.
    ZBL::Parameter named = para;
    named.name = keyword;
    named.write(out, indent, KEYWORD_WIDTH, true);
}

void writeParameterLines(std::ostream & out, unsigned int indent, const ZBL::Parameter * para, int count,
                         const char * enumType)
{
    // The position in the array is also the index in the keyword list, so the array must follow
    // the enumerator order. An index without a keyword throws after the earlier lines have been
    // written.
    for (int i = 0; i < count; ++i)
        if (!para[i].name.empty())
            writeParameterLine(out, indent, para[i], KeywordList::Keyword(enumType, i));
}

} // namespace MORVENA
