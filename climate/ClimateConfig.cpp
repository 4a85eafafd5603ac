#include "climate/ClimateConfig.h"

#include <fstream>
#include <stdexcept>

#include "base/StringUtils.h"

#include "climate/ClimateConfigUtils.h"
#include "climate/ClimateTextIO.h"

namespace CCONF {

namespace {

/*! An unsigned number from a configuration file; unreadable numbers count as 0. */
unsigned int readCount(const std::string & text) {
    try {
        return ZBL::string2val<unsigned int>(text);
    }
    catch (...) {
        return 0;
    }
}

} // namespace


ClimateConfig::ClimateConfig(const ZBL::Path & file) :
    m_file(file)
{
    std::ifstream in;
    if (!openTextFile(in, file.str()))
        throw std::logic_error("Cannot open config file");

    // tag section
    for (;;) {
        std::string key, value;
        if (!readTagLine(in, key, value))
            break; // a line without a tag (or the end of the file) ends the tag section
        value = ZBL::trim_copy(value, " \t\r");
        if (key == "Name")
            m_name = value;
        else if (key == "Manual")
            m_manual = value;
        else if (key == "Extension")
            m_extension = ZBL::string_tolower(value);
        else if (key == "HeaderBegin") {
            m_headerFlag = readCount(value);
            std::vector<std::string> headerLines;
            std::string locationPattern;
            if (m_headerFlag != 0) {
                for (;;) {
                    std::string hkey, hvalue;
                    if (!readTagLine(in, hkey, hvalue)) {
                        if (!hvalue.empty() && in.good()) {
                            headerLines.push_back(hvalue);
                            continue;
                        }
                        break; // an empty line or the end of the file ends the section
                    }
                    if (hkey == "Location")
                        locationPattern = hvalue; // untrimmed
                    else if (hkey == "HeaderEnd")
                        break;
                    else
                        throw std::logic_error("Error in Config Header Section");
                }
            }
            m_header.setConfiguration(headerLines, locationPattern);
        }
        else if (key == "Data") {
            unsigned int skip = readCount(value);
            std::string dummy;
            for (unsigned int i = 0; i < skip && in.good(); ++i)
                getTextLine(in, dummy);
            break;
        }
        // other keys, and "Location"/"HeaderEnd" outside a header section, are ignored
        if (!in.good())
            break;
    }

    // element section: only complete lines (ended by a line feed) count
    unsigned int pendingSpacing = 0;
    std::string line;
    while (in.good()) {
        getTextLine(in, line);
        if (!in.good())
            break;
        int spacing = readSpacing(line);
        if (spacing != -1) {
            pendingSpacing = static_cast<unsigned int>(spacing);
            continue;
        }
        m_elements.push_back(ClimateConfigElement(line, pendingSpacing));
        pendingSpacing = 0;
    }
}


bool ClimateConfig::readHeader(std::istream & in, std::string & errmsg) {
    return m_header.read(in, m_headerFlag, errmsg);
}

} // namespace CCONF
