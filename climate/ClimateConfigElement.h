#ifndef CLIMATE_CLIMATECONFIGELEMENT_H
#define CLIMATE_CLIMATECONFIGELEMENT_H

#include <string>

namespace CCONF {

/*! One element line of a climate import configuration: a fixed-width field
    of a foreign climate file's data line (or, in a header description, of a
    header line).

    The line is split into white-space separated tokens. A leading "#" of a
    token sets the repeat-key and the mandatory mark, a leading "&" (also after
    a "#") the mandatory mark; the marks are removed from the token. The tokens
    give, by position: name (underscores become blanks), width, unit, key.
    An element with four or more tokens is complete and yields a data column.
*/
class ClimateConfigElement {
public:
    /*! An empty, incomplete element. */
    ClimateConfigElement() = default;
    /*! Parses \a line; \a spacing is the count of the spacing line directly
        before it (characters skipped before the field). */
    ClimateConfigElement(const std::string & line, unsigned int spacing);

    /*! First token, trimmed, with every "_" replaced by a blank. */
    std::string     name;
    /*! Third token: the unit of the values (e.g. "C", "C10", "%"). */
    std::string     unit;
    /*! Fourth token: the climate quantity key (e.g. "Temper"). */
    std::string     key;
    /*! Second token: the width of the field in characters; 0 when missing or unreadable. */
    unsigned int    width = 0;
    /*! Characters skipped before the field. */
    unsigned int    spacing = 0;
    /*! The line had four or more tokens. */
    bool            complete = false;
    /*! A token carried a leading "#". */
    bool            repeatKey = false;
    /*! A token carried a leading "#" or "&". */
    bool            mandatory = false;
    /*! Set only by the header description ("Comma" line after the element). */
    bool            comma = false;
};

} // namespace CCONF

#endif // CLIMATE_CLIMATECONFIGELEMENT_H
