#include "climate/ClimateConfigElement.h"

#include <vector>

#include "base/Exception.h"
#include "base/StringUtils.h"

#include "climate/ClimateTextIO.h"

namespace CCONF {

ClimateConfigElement::ClimateConfigElement(const std::string & line, unsigned int spacing_) :
    spacing(spacing_)
{
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && isStreamSpace(line[pos]))
            ++pos;
        if (pos == line.size())
            break;
        std::size_t start = pos;
        while (pos < line.size() && !isStreamSpace(line[pos]))
            ++pos;
        std::string token = line.substr(start, pos - start);
        if (!token.empty() && token[0] == '#') {
            token.erase(0, 1);
            repeatKey = true;
            mandatory = true;
        }
        if (!token.empty() && token[0] == '&') {
            token.erase(0, 1);
            mandatory = true;
        }
        tokens.push_back(token);
    }
    if (tokens.size() >= 1)
        name = ZBL::replace_string(ZBL::trim_copy(tokens[0], " \t\r"), "_", " ", 1);
    if (tokens.size() >= 2) {
        try {
            width = ZBL::string2val<unsigned int>(ZBL::trim_copy(tokens[1], " \t\r"));
        }
        catch (...) {
            width = 0;
        }
    }
    if (tokens.size() >= 3)
        unit = ZBL::trim_copy(tokens[2], " \t\r");
    if (tokens.size() >= 4) {
        key = ZBL::trim_copy(tokens[3], " \t\r");
        complete = true;
    }
}

} // namespace CCONF
