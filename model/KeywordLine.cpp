#include "model/KeywordLine.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>

namespace MORVENA {

std::ostream & writeKeywordField(std::ostream & out, unsigned int indent, const std::string & keyword,
                                 unsigned int width)
{
    // Padding is done by hand so that the stream's width and adjustment
    // flags are neither used nor changed.
    std::string field(indent, ' ');
    field += keyword;
    if (keyword.size() < width)
        field.append(width - keyword.size(), ' ');
    field += " = ";
    return out << field;
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const std::string & value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width) << value << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      const char * value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width) << (value ? value : "") << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      double value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width);
    writeNumber(out, value);
    out << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      int value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width) << std::to_string(value) << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned int value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width) << std::to_string(value) << '\n';
}

void writeKeywordLine(std::ostream & out, unsigned int indent, const std::string & keyword,
                      unsigned long value, unsigned int width)
{
    writeKeywordField(out, indent, keyword, width) << std::to_string(value) << '\n';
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
    out << std::string(indent, ' ') << '[' << name << "]\n";
}

void writeParameterLine(std::ostream & out, unsigned int indent, const ZBL::Parameter & para,
                        const std::string & keyword)
{
    ZBL::Parameter named = para;
    named.name = keyword;
    named.write(out, indent, KEYWORD_WIDTH, true);
}

void writeParameterLines(std::ostream & out, unsigned int indent, const ZBL::Parameter * para, int count,
                         const char * enumType)
{
    for (int i = 0; i < count; ++i)
        if (!para[i].name.empty())
            writeParameterLine(out, indent, para[i], KeywordList::Keyword(enumType, i));
}

} // namespace MORVENA
