#ifndef RESULTS_MORVENA5KEYWORDS_H
#define RESULTS_MORVENA5KEYWORDS_H

#include <iosfwd>
#include <string>

/*! Keywords of the enumerations of a version-5 result-file header.

    Writing inserts the keyword of the value ("UNKNOWN" for a value outside
    the list). Parsing is a substring search in a fixed order, not a
    comparison: the first keyword that the text contains decides, and a text
    that contains none gives the UNKNOWN value. Case matters.
*/
namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! "FIELD" (0), "FLUX" (1), otherwise "UNKNOWN". */
std::ostream & writeOutputType(std::ostream & out, int outputType);
/*! 0 for "FIELD", else 1 for "FLUX", else 2. */
void parseOutputType(const std::string & text, int & outputType);

/*! "SINGLE" (0), "MEAN" (1), "INTEGRAL" (2), otherwise "UNKNOWN". */
std::ostream & writeSpaceType(std::ostream & out, int spaceType);
/*! "SINGLE" 0, "MEAN" 1, "INTEGRAL" 2, else 3. */
void parseSpaceType(const std::string & text, int & spaceType);

/*! "NONE" (0), "MEAN" (1), "INTEGRAL" (2), otherwise "UNKNOWN". */
std::ostream & writeTimeType(std::ostream & out, int timeType);
/*! "NONE" 0, "MEAN" 1, "INTEGRAL" 2, else 3. */
void parseTimeType(const std::string & text, int & timeType);

/*! The keywords themselves (used by the header writer). */
const char * outputTypeKeyword(int outputType);
const char * spaceTypeKeyword(int spaceType);
const char * timeTypeKeyword(int timeType);

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5KEYWORDS_H
