#include "climate/ClimateHeader.h"

#include <algorithm>
#include <istream>

#include "base/StringUtils.h"

#include "climate/ClimateConfigUtils.h"
#include "climate/ClimateTextIO.h"

namespace CCONF {

void ClimateHeader::setConfiguration(const std::vector<std::string> & headerLines,
                                     const std::string & locationPattern)
{
    m_locationPattern = locationPattern;
    std::vector<ClimateConfigElement> current;
    unsigned int pendingSpacing = 0;
    for (const std::string & line : headerLines) {
        if (line.empty())
            continue;
        if (line.find("NewLine") != std::string::npos) {
            // never an empty configured line
            if (!current.empty()) {
                m_lines.push_back(current);
                current.clear();
            }
            continue;
        }
        int spacing = readSpacing(line);
        if (spacing != -1) {
            pendingSpacing = static_cast<unsigned int>(spacing);
            continue;
        }
        if (line.find("Comma") != std::string::npos) {
            if (!current.empty())
                current.back().comma = true;
            continue;
        }
        current.push_back(ClimateConfigElement(line, pendingSpacing));
        pendingSpacing = 0;
    }
    if (!current.empty())
        m_lines.push_back(current);
}


bool ClimateHeader::read(std::istream & in, unsigned int headerFlag, std::string & errmsg) {
    if (headerFlag == 0)
        return true;
    errmsg.clear();
    if (m_lines.empty()) {
        errmsg = "No configuration exist";
        return false;
    }

    int index = -1;
    std::string repeatKeyText;
    bool repeat = false;
    int repeatCount = 0;
    const int lastIndex = static_cast<int>(m_lines.size()) - 1;
    std::string line;
    while (index < lastIndex) {
        getTextLine(in, line);
        ZBL::trim(line, " \t\r");
        while (line.empty() && in.good()) {
            getTextLine(in, line);
            ZBL::trim(line, " \t\r");
        }
        if (!in.good()) {
            errmsg = "Error while reading climate file.\nLines expected but not found.";
            return false;
        }
        if (repeat && line.find(repeatKeyText) != std::string::npos) {
            // a further line of a repeated block: same configured line, next count
            ++repeatCount;
            cutLine(line, static_cast<unsigned int>(index), repeat, repeatCount, errmsg);
            continue;
        }
        ++index;
        const std::vector<ClimateConfigElement> & elements = m_lines[static_cast<std::size_t>(index)];
        if (elements.empty()) {
            errmsg = "Empty configuration line at position " + ZBL::val2string<int>(index);
            return false;
        }
        repeat = elements.front().repeatKey;
        if (repeat)
            repeatKeyText = elements.front().name; // the count continues over consecutive blocks
        else {
            repeatKeyText.clear();
            repeatCount = 0;
        }
        cutLine(line, static_cast<unsigned int>(index), repeat, repeatCount, errmsg);
    }

    if (!errmsg.empty())
        return false; // mandatory names were missing
    if (m_locationPattern.empty())
        return true;
    m_location = resolveLocation();
    if (m_location == m_locationPattern) {
        errmsg = "No location found";
        return false;
    }
    return true;
}


void ClimateHeader::cutLine(const std::string & line, unsigned int index, bool repeat, int repeatCount,
                            std::string & errmsg)
{
    std::size_t pos = 0;
    for (const ClimateConfigElement & e : m_lines[index]) {
        if (e.mandatory && line.find(e.name) == std::string::npos)
            errmsg += "Mandatory name: \"" + e.name + "\" not found in line" + ZBL::val2string<int>(static_cast<int>(index)) + ".\n";
        std::string valueName = e.name;
        if (repeat)
            valueName += ZBL::val2string<int>(repeatCount);
        // the spacing counts only once the cut has moved away from the line start
        if (pos > 0)
            pos += e.spacing;
        std::string value;
        if (pos < line.size())
            value = (e.width == 0) ? line.substr(pos) : line.substr(pos, e.width);
        pos += e.width;
        m_headerValues[valueName] = ZBL::trim_copy(value, " \t\r");
    }
}


std::string ClimateHeader::resolveLocation() const {
    // Each name found in the pattern is replaced where it first stands in the
    // pattern. Where names overlap (a name that is part of a longer one, like
    // "Station" in "Station0"), the longer name is placed first and the
    // shorter one takes its first occurrence outside the longer one.
    struct Replacement {
        std::size_t         pos;
        std::size_t         length;
        const std::string * value;
    };
    std::vector<std::pair<const std::string *, const std::string *> > names;
    for (const auto & entry : m_headerValues)
        if (!entry.first.empty()) // an empty name stands nowhere
            names.push_back(std::make_pair(&entry.first, &entry.second));
    std::stable_sort(names.begin(), names.end(), [](const std::pair<const std::string *, const std::string *> & a,
                                                    const std::pair<const std::string *, const std::string *> & b) {
        return a.first->size() > b.first->size();
    });
    std::vector<Replacement> accepted;
    for (const auto & name : names) {
        std::size_t pos = m_locationPattern.find(*name.first);
        while (pos != std::string::npos) {
            bool overlaps = false;
            for (const Replacement & a : accepted)
                if (pos < a.pos + a.length && a.pos < pos + name.first->size()) {
                    overlaps = true;
                    break;
                }
            if (!overlaps) {
                accepted.push_back(Replacement{pos, name.first->size(), name.second});
                break;
            }
            pos = m_locationPattern.find(*name.first, pos + 1);
        }
    }
    std::sort(accepted.begin(), accepted.end(), [](const Replacement & a, const Replacement & b) {
        return a.pos < b.pos;
    });
    std::string result;
    std::size_t from = 0;
    for (const Replacement & a : accepted) {
        result.append(m_locationPattern, from, a.pos - from);
        result += *a.value;
        from = a.pos + a.length;
    }
    result.append(m_locationPattern, from, std::string::npos);
    return result;
}

} // namespace CCONF
