#ifndef CLIMATE_CLIMATECONVERSION_H
#define CLIMATE_CLIMATECONVERSION_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Path.h"

#include "climate/ClimateConfig.h"
#include "climate/ClimateData.h"

/*! Conversion of foreign climate files into CCD files by a climate import
    configuration: read the data columns, check and repair them, write one
    CCD file per column. */
namespace CCONF {

/*! Reads a foreign climate file: first its header block (through the
    configuration's header description), then every further line as a data
    line of fixed-width fields, one column per complete element.

    \param in      The file, positioned at its first line.
    \param config  The configuration; its header receives the header values.
    \param data    Replaced by one column per complete element, in element order.
    \param errmsg  Emptied; on failure the header reading's messages or
        "Error while converting <key>\nday: <d> hour: <h> val: <field>".
    \return True when the header and all data lines were read.
    Throws std::out_of_range when a data line ends before a complete element's
    field starts.
*/
bool readClimateDataLines(std::istream & in, ClimateConfig & config, std::vector<ClimateData> & data,
                          std::string & errmsg);

/*! Checks and repairs converted columns in place and reports what it found,
    one line per finding: missing cloud cover observations (code 9 in eighths,
    11 in tenths with unit "10") and wind directions (999) are interpolated
    between the nearest valid neighbours (0 at the column ends), cloud cover
    becomes a fraction (unit "---"), units "C10" and "m/s10" are converted to
    "C" and "m/s", "mBar" is renamed "hPa", and columns without exactly 8760
    values are reported.
    \return True when nothing was reported.
*/
bool checkClimateData(std::vector<ClimateData> & data, std::string & messages);

/*! Converts a foreign climate file into one CCD file per complete element of
    \a config, named by the element's key and ".ccd", in \a outputFolder
    (which must exist).

    \param errmsg The reason of a failure, or the findings of the checks on
        success (warnings to show to the user).
    \return True when the CCD files were written. Throws nothing.
*/
bool convertClimateFile(ClimateConfig & config, const ZBL::Path & climateFile,
                        const ZBL::Path & outputFolder, std::string & errmsg);

/*! Writes one CCD file per column into \a outputFolder: two comment lines
    with the location, the header line (quantity keyword and unit) and one
    line "day hour:00:00 value" per record. All files are written to
    temporary files first and replace their targets only when all of them
    were written.
    Throws std::runtime_error when a key is no plain file name, two columns
    have the same key, or a file cannot be written ("Cannot write climate file '<path>'").
*/
void writeClimateDataFiles(const ZBL::Path & outputFolder, const std::string & location,
                           const std::vector<ClimateData> & data);

/*! Checks that the keys of the complete elements of \a config can name
    output files: each is a non-empty plain file name (no '/', '\\', ".."
    or NUL), has a unit, and no two are equal.
    \return True when they can; otherwise false with the reason in \a errmsg. */
bool checkOutputKeys(const std::vector<ClimateConfigElement> & elements, std::string & errmsg);

} // namespace CCONF

#endif // CLIMATE_CLIMATECONVERSION_H
