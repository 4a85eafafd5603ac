#ifndef CLIMATE_CLIMATEHEADER_H
#define CLIMATE_CLIMATEHEADER_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "climate/ClimateConfigElement.h"

namespace CCONF {

/*! The header description of a climate import configuration, and the reader
    of the header block of a foreign climate file.

    The description is a list of configured lines, each a list of elements
    that say where a named value stands in the corresponding file line.
    Reading cuts the values out of the file's header lines, stores them by
    name and resolves the location text of the station from the location
    pattern by putting the values in place of their names.
*/
class ClimateHeader {
public:
    /*! Builds configured lines from the raw header lines of one header section
        of a configuration file (appended to the lines already present) and
        replaces the location pattern.
        A line containing "NewLine" closes the current configured line, a
        spacing line ("Leer"/"Space" and a count) sets the spacing of the next
        element, a line containing "Comma" marks the last element, any other
        non-empty line is an element. */
    void setConfiguration(const std::vector<std::string> & headerLines, const std::string & locationPattern);

    /*! Reads the header block from \a in (positioned at the first line of the
        file) and leaves the stream at the first line after it.
        With \a headerFlag 0 nothing is read and the result is true.
        \param errmsg Emptied, then receives one message per line on failure
            ("No configuration exist", "Error while reading climate file.\nLines
            expected but not found.", "Empty configuration line at position N",
            "Mandatory name: \"X\" not found in lineN.\n", "No location found").
        \return True when the header was read and, with a location pattern, a
            location was resolved.
    */
    bool read(std::istream & in, unsigned int headerFlag, std::string & errmsg);

    /*! Number of configured lines. */
    unsigned int lineCount() const { return static_cast<unsigned int>(m_lines.size()); }
    /*! The configured lines. */
    const std::vector<std::vector<ClimateConfigElement> > & lines() const { return m_lines; }
    /*! The location pattern; empty when the configuration asks for no location. */
    const std::string & locationPattern() const { return m_locationPattern; }
    /*! The location resolved by the last read (empty until a read resolved one). */
    const std::string & location() const { return m_location; }
    /*! The header values read so far, by name. */
    const std::map<std::string, std::string> & headerValues() const { return m_headerValues; }

private:
    /*! Cuts \a line into values by the elements of configured line \a index. */
    void cutLine(const std::string & line, unsigned int index, bool repeat, int repeatCount, std::string & errmsg);
    /*! Puts the header values in place of their names in the location pattern. */
    std::string resolveLocation() const;

    std::vector<std::vector<ClimateConfigElement> > m_lines;
    std::string                                     m_location;
    std::string                                     m_locationPattern;
    std::map<std::string, std::string>              m_headerValues;
};

} // namespace CCONF

#endif // CLIMATE_CLIMATEHEADER_H
