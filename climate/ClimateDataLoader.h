#ifndef CLIMATE_CLIMATEDATALOADER_H
#define CLIMATE_CLIMATEDATALOADER_H

#include <string>

#include "base/Path.h"

namespace ZQM {

/*! Reads the description of a location of the climate database: the file
    "description.xml" beside the CCD files of one climate station.

    \code
    <ClimateDataLocation>
        <Position latitude="52.5" longitude="13.4" altitude="48"/>
        <TimeZone>1</TimeZone>
        <Description langid="en">Berlin, Germany</Description>
        <Description langid="de">Berlin, Deutschland</Description>
        <Source>...</Source>
        <Comment>...</Comment>
    </ClimateDataLocation>
    \endcode

    The fields are read by the caller directly after readDescriptionCCD().
*/
class ClimateDataLoader {
public:
    ClimateDataLoader() = default;

    /*! Reads the description file \a descriptionFile into the fields.
        A missing "altitude" attribute (default 0) and a missing "TimeZone"
        (default 1) are warnings; a missing "Source" gives the folder of the
        file, a missing "Comment" "Data converted from CCD format".
        Throws ZBL::Exception for a missing or unreadable file, malformed XML,
        a wrong root element, a missing "Position", "latitude", "longitude",
        "Description" or "langid", and a description without city and country.
        Fields set before an error keep their new values. */
    void readDescriptionCCD(const ZBL::Path & descriptionFile);

    double          longitude = 0;  ///< Longitude in degrees, as the description gives it.
    double          latitude = 0;   ///< Latitude in degrees, as the description gives it.
    double          altitude = 0;   ///< Altitude, as the description gives it.
    int             timeZone = 0;   ///< Time zone in whole hours.
    std::string     city;           ///< City name in all languages (encoded multi-language text).
    std::string     country;        ///< Country name in all languages (encoded multi-language text).
    std::string     source;         ///< Where the data come from.
    std::string     comment;        ///< Free comment on the data.
};

} // namespace ZQM

#endif // CLIMATE_CLIMATEDATALOADER_H
