/*
 * Takes quantity and unit out of axis titles by plain character searches, and replaces units in
 * place. Each search finds the first match in the whole title, independently of the others, so
 * positions are compared before a length is computed from them.
 */
#include "post_processor/data/TitleUnits.h"

#include "base/StringUtils.h"

bool quantityFromTitle(const std::string & title, std::string & quantity) {
    const std::string::size_type e = title.find('=');
    const std::string::size_type i = title.find(" in ");
    if (e == std::string::npos || i == std::string::npos)
        return false;
    // The character right after "=" is the blank that follows it in titles.
    const std::string::size_type from = e + 2;
    // In "v= speed in [m]", e = 1 and i = 8, so five characters from 3 give "speed". The test also
    // keeps i - from from wrapping when " in " comes first.
    quantity = from < i ? ZBL::trim_copy(title.substr(from, i - from), " \t\r\n") : std::string();
    return !quantity.empty();
}

bool unitFromTitle(const std::string & title, std::string & unit) {
    unit.clear();
    // Square brackets win wherever they stand, and an empty pair still ends the search: "x [] (m)"
    // yields no unit.
    for (const char * brackets : {"[]", "()"}) {
        const std::string::size_type b = title.find(brackets[0]);
        const std::string::size_type c = title.find(brackets[1]);
        if (b == std::string::npos || c == std::string::npos)
            continue;
        // A closing bracket before the opening one: the rest of the title.
        unit = c > b ? title.substr(b + 1, c - b - 1) : title.substr(b + 1);
        break;
    }
    unit = ZBL::replace_string(unit, "*", "");
    return !unit.empty();
}

bool splitTitle(const std::string & title, std::string & quantity, std::string & unit) {
    if (!unitFromTitle(title, unit))
        return false;
    // The unit stays filled even when no quantity is found and the result is false.
    return quantityFromTitle(title, quantity);
}

bool replaceTitleUnit(std::string & title, std::string unit, bool squareRoot) {
    const std::string::size_type b = title.find('[');
    const std::string::size_type c = title.find(']');
    if (b == std::string::npos || c == std::string::npos)
        return false;
    if (squareRoot)
        unit = "sqrt(" + unit + ")";
    if (c > b)
        title.replace(b + 1, c - b - 1, unit);
    else
        title.replace(b + 1, std::string::npos, unit);
    return true;
}
