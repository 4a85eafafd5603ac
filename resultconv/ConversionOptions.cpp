/*
 * Holds the fixed texts that name the conversions and finds the number of a text again.
 * ConverterModel picks entries by number, so inserting or reordering texts changes which
 * conversions it offers.
 */
#include "resultconv/ConversionOptions.h"

namespace RESULTCONV {

const char * const VERSION = "1.6.0";

const std::vector<std::string> & ConversionOptions::tecplot() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> options = {
        "Convert to X-Y plot (X=Time, Y=Values)",
        "Convert to general plot file (one zone per time point)",
        "Convert to 2D FE grid plot file (one zone per time point)",
        "Convert to 2D vector plot file (one zone per time point)",
        "Convert to joined X-Y plot (X=Time, Y=Values, all files in one)",
        "Convert to joined general plot file (one zone per time point, all files in one)",
        "Convert to 2D FE surface plot (one zone only)"
    };
    return options;
}

const std::vector<std::string> & ConversionOptions::generic() {
    static const std::vector<std::string> options = {
        "Convert to generic 2D (x-y plot) file",
        "Convert to generic 3D file (x,y,z Triples)",
        "Convert to generic 3D file (t,x,v or t,y,v table format)",
        "Convert to generic 4D file (matrix block format)",
        "Convert to generic vector plot file (t,x,y,vx,vy,v)"
    };
    return options;
}

int ConversionOptions::find(const std::vector<std::string> & list, const std::string & text) {
    // The first match wins. Case and spaces count, so a text must come unchanged from the list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

} // namespace RESULTCONV
