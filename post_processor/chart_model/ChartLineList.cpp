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

/*! Reads the lines of a text file and counts them for messages. */
class LineSource {
public:
    explicit LineSource(std::istream & in) : m_in(in) {}
    bool next(std::string & line) {
        // a missing line counts too, so that messages name the line expected
        ++m_number;
        if (!std::getline(m_in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
    int number() const { return m_number; }

private:
    std::istream & m_in;
    int            m_number = 0;
};

bool readSection(LineSource & source, int count, bool vertical, std::vector<KX::Chart2DLine> & list,
                 std::string & cause) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (!source.next(text)) {
            cause = "the file ends after " + std::to_string(i) + " of " + std::to_string(count) + " lines";
            return false;
        }
        KX::Chart2DLine line;
        std::istringstream in(text);
        in >> line;
        if (!in) {
            cause = "a line needs 4 to 6 fields: position, begin, end, max length, width, colour";
            return false;
        }
        line.vertical = vertical;
        list.push_back(line);
    }
    return true;
}

bool readHeader(LineSource & source, const char * name, int & count, std::string & cause) {
    std::string line;
    if (!source.next(line)) {
        cause = std::string("\"") + name + "=\" is missing";
        return false;
    }
    if (source.number() == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    if (!headerCount(line, count)) {
        cause = std::string("\"") + name + "= <count>\" expected";
        return false;
    }
    if (count > ChartLineList::MaxLines) {
        cause = "more than " + std::to_string(ChartLineList::MaxLines) + " lines";
        return false;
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
    std::string error;
    return ReadLineList(vertical, horizontal, path, error);
}

bool ChartLineList::ReadLineList(std::vector<KX::Chart2DLine> & vertical, std::vector<KX::Chart2DLine> & horizontal,
                                 const ZBL::Path & path, std::string & error) {
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) {
        error = "Cannot open line list file \"" + path.str() + "\".";
        return false;
    }
    vertical.clear();
    horizontal.clear();
    LineSource source(in);
    std::string cause;
    int count = 0;
    bool ok = readHeader(source, "NumVerticalLines", count, cause) && readSection(source, count, true, vertical, cause);
    if (ok) {
        // empty lines may come before the second section
        std::string line;
        for (;;) {
            if (!source.next(line)) {
                cause = "\"NumHorizontalLines=\" is missing";
                ok = false;
                break;
            }
            if (line.find_first_not_of(" \t") != std::string::npos) {
                std::istringstream header(line + '\n');
                LineSource one(header);
                ok = readHeader(one, "NumHorizontalLines", count, cause)
                     && readSection(source, count, false, horizontal, cause);
                break;
            }
        }
    }
    if (!ok)
        error = "Error in line list file \"" + path.str() + "\", line " + std::to_string(source.number()) + ": "
                + cause + ".";
    return ok;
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
