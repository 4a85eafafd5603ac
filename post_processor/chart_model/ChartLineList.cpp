#include "post_processor/chart_model/ChartLineList.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "base/SafeFileWriter.h"

namespace {

/*! The count after the first '=' of a header line, trimmed; false when it
    is no decimal number of 0 or more. */
bool headerCount(const std::string & line, int & count) {
    const std::size_t eq = line.find('=');
    std::string text = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    text = text.substr(start);
    if (text.empty() || text.size() > 9
        || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    count = std::stoi(text);
    return true;
}

bool readSection(std::istream & in, int count, bool vertical, std::vector<KX::Chart2DLine> & list) {
    for (int i = 0; i < count; ++i) {
        KX::Chart2DLine line;
        in >> line;
        if (!in)
            return false;
        line.vertical = vertical;
        list.push_back(line);
    }
    return true;
}

} // namespace

bool ChartLineList::WriteLineList(const std::vector<KX::Chart2DLine> & vertical,
                                  const std::vector<KX::Chart2DLine> & horizontal, const ZBL::Path & path) {
    std::ostringstream text;
    text << "NumVerticalLines= " << vertical.size() << '\n';
    for (const KX::Chart2DLine & line : vertical)
        text << line;
    text << "NumHorizontalLines= " << horizontal.size() << '\n';
    for (const KX::Chart2DLine & line : horizontal)
        text << line;
    ZBL::SafeFileWriter writer(path.str());
    return writer.open() && writer.write(text.str()) && writer.commit();
}

bool ChartLineList::ReadLineList(std::vector<KX::Chart2DLine> & vertical, std::vector<KX::Chart2DLine> & horizontal,
                                 const ZBL::Path & path) {
    std::ifstream in(path.str(), std::ios::binary);
    if (!in)
        return false;
    vertical.clear();
    horizontal.clear();
    std::string line;
    int count = 0;
    if (!std::getline(in, line))
        return false;
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    if (!headerCount(line, count) || !readSection(in, count, true, vertical))
        return false;
    // the rest of the last record's line, then empty lines
    do {
        if (!std::getline(in, line))
            return false;
    } while (line.find_first_not_of(" \t\r") == std::string::npos);
    return headerCount(line, count) && readSection(in, count, false, horizontal);
}

KX::Chart2DLine ChartLineList::MakeConstructionLine(double position, double endA, double endB, bool fullRange,
                                                    bool vertical) {
    KX::Chart2DLine line;
    line.position = position;
    line.firstEnd = std::max(endA, endB);
    line.secondEnd = std::min(endA, endB);
    line.fullRange = fullRange;
    line.vertical = vertical;
    line.colour = 0;
    line.width = 1;
    line.style = PLATFORM::psSolid;
    line.name = "Line";
    return line;
}
