#ifndef CLIMATE_CLIMATECONFIGUTILS_H
#define CLIMATE_CLIMATECONFIGUTILS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Path.h"

namespace CCONF {

class ClimateConfig;

/*! Reads one line of \a in and splits it as a tag line: the key is the text
    between the first "<" and the first ">", the value the text after the ">";
    a key "K=V" gives the key K and the value V (the text after ">" is then
    dropped). Returns false when the line has no "<" or no ">"; \a value then
    holds the whole line as read and \a key is unchanged. */
bool readTagLine(std::istream & in, std::string & key, std::string & value);

/*! The count of a spacing line: a line containing "Leer" (or, failing that,
    "Space"); the count is the trimmed text behind the keyword read as an
    unsigned integer, 0 when unreadable. Returns -1 for a line that is no
    spacing line. */
int readSpacing(const std::string & line);

/*! The configuration files ("*.cfg", any case of the extension) of \a folder:
    regular files only, sorted by name so that the order does not depend on the
    file system. An unreadable or missing folder gives an empty list. */
std::vector<ZBL::Path> findConfigFiles(const ZBL::Path & folder);

/*! Reads one configuration per path, in list order. A file that fails to
    read is left out with a warning naming the file and the reason; the
    others are still read. */
std::vector<ClimateConfig> readConfigs(const std::vector<ZBL::Path> & files);

/*! Direction of the vector mean of two wind directions \a a and \a b in
    degrees; the result lies above 0 and at most 360 (north is 360). */
double meanWindDirection(double a, double b);

} // namespace CCONF

#endif // CLIMATE_CLIMATECONFIGUTILS_H
