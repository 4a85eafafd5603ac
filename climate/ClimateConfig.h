#ifndef CLIMATE_CLIMATECONFIG_H
#define CLIMATE_CLIMATECONFIG_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Path.h"

#include "climate/ClimateConfigElement.h"
#include "climate/ClimateHeader.h"

namespace CCONF {

/*! A climate import configuration, read from a ".cfg" file: it describes the
    layout of a kind of foreign climate file (optional header block, then data
    lines of fixed-width fields).

    File format: a tag section of lines "<Key>value" or "<Key=value>" with the
    keys "Name", "Manual", "Extension", "HeaderBegin" (a non-zero value opens a
    header section up to "<HeaderEnd>" or an empty line, holding "<Location>"
    and header element lines) and "Data" (ends the tag section; its value is a
    number of lines to skip). A line without a tag also ends the tag section
    and is dropped. The rest of the file are element lines, one per field of a
    data line, and spacing lines ("Leer n" or "Space n").
*/
class ClimateConfig {
public:
    /*! Reads the configuration file \a file.
        Throws std::logic_error "Cannot open config file" when the file cannot
        be opened and "Error in Config Header Section" for a tag other than
        "Location" and "HeaderEnd" inside a header section. */
    explicit ClimateConfig(const ZBL::Path & file);

    /*! Reads the header block of a foreign climate file from \a in (positioned
        at its first line) through the header description; with a header flag
        of 0 it returns true at once and consumes nothing. */
    bool readHeader(std::istream & in, std::string & errmsg);

    /*! True when the configuration has at least one element line. */
    bool isValid() const { return !m_elements.empty(); }

    /*! Value of the "Name" tag. */
    const std::string & name() const { return m_name; }
    /*! Value of the "Extension" tag in lower case, without a dot. */
    const std::string & extension() const { return m_extension; }
    /*! The configuration file as given to the constructor. */
    const ZBL::Path & file() const { return m_file; }
    /*! Value of the "Manual" tag. */
    const std::string & manual() const { return m_manual; }
    /*! Value of the last "HeaderBegin" tag; 0: the foreign files have no header block. */
    unsigned int headerFlag() const { return m_headerFlag; }
    /*! The header description (values and location of the last header read). */
    const ClimateHeader & header() const { return m_header; }
    /*! The element lines, in file order. */
    const std::vector<ClimateConfigElement> & elements() const { return m_elements; }
    /*! Number of element lines. */
    unsigned int elementCount() const { return static_cast<unsigned int>(m_elements.size()); }
    /*! The element at \a index (counted from 0); throws std::out_of_range for a bad index. */
    const ClimateConfigElement & element(unsigned int index) const { return m_elements.at(index); }

private:
    std::string                         m_name;
    std::string                         m_extension;
    ZBL::Path                           m_file;
    std::string                         m_manual;
    unsigned int                        m_headerFlag = 0;
    ClimateHeader                       m_header;
    std::vector<ClimateConfigElement>   m_elements;
};


/*! Predicate: the configuration's name equals the text exactly. */
class GetConfigFromName {
public:
    explicit GetConfigFromName(const std::string & name) : m_name(name) {}
    bool operator()(const ClimateConfig & config) const { return config.name() == m_name; }
private:
    std::string m_name;
};


/*! Predicate: the configuration's extension equals the text exactly
    (pass the extension as ZBL::Path::extension() gives it, without dot). */
class GetConfigFromExtension {
public:
    explicit GetConfigFromExtension(const std::string & extension) : m_extension(extension) {}
    bool operator()(const ClimateConfig & config) const { return config.extension() == m_extension; }
private:
    std::string m_extension;
};

} // namespace CCONF

#endif // CLIMATE_CLIMATECONFIG_H
