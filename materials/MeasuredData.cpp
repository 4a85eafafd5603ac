/*
 * Keeps one section of a material file as raw text lines: both read forms replace the earlier
 * lines, filter each new one through addLine, and write puts a section header above what was kept.
 */
#include "materials/MeasuredData.h"

#include <ostream>
#include <sstream>

#include "materials/KeywordList.h"

namespace MM {

namespace {

void addLine(std::vector<std::string> & lines, std::string line) {
    // std::getline splits at the line feed only, so a line ending in CR LF still carries the CR;
    // "a\r" is stored as "a".
    if (!line.empty() && line[line.size() - 1] == '\r')
        line.erase(line.size() - 1);
    // blank lines carry nothing and are not written back
    if (line.find_first_not_of(" \t") == std::string::npos)
        return;
    lines.push_back(line);
}

} // namespace


void MeasuredData::clear() {
    dataSamples.clear();
    geometryData.clear();
    lines.clear();
}


void MeasuredData::read(const std::string & data) {
    lines.clear();
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line))
        addLine(lines, line);
}


void MeasuredData::read(const std::vector<std::string> & data) {
    lines.clear();
    for (const std::string & line : data)
        addLine(lines, line);
}


void MeasuredData::write(std::ostream & out, unsigned int indent) const {
    if (lines.empty())
        return;
    out << '\n' << std::string(indent, ' ') << '[' << KeywordList::Keyword("Material::Sections", 15) << "]\n";
    for (const std::string & line : lines)
        out << line << '\n';
    out << '\n';
}

} // namespace MM
