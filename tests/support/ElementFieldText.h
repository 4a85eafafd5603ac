#ifndef TESTS_SUPPORT_ELEMENTFIELDTEXT_H
#define TESTS_SUPPORT_ELEMENTFIELDTEXT_H

// The text of a field result file with one value per element of a one-row
// construction, read on its own (not through the results library) so that
// what a window draws can be checked against what the run wrote.

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct ElementFieldText {
    std::vector<double> centres;   ///< x of each element's centre (the element geometry table)
    std::vector<double> hours;     ///< the output times, h
    std::vector<double> lastRow;   ///< the values of the last output time, one per element
};

/*! The element centres, output times and last values of the field result
    file text \a text. */
inline ElementFieldText readElementFieldText(const std::string & text) {
    ElementFieldText r;
    std::istringstream file(text);
    std::string line;
    bool geometry = false;
    while (std::getline(file, line)) {
        if (line.rfind("TABLE", 0) == 0) {
            geometry = line.find("ELEMENT_GEOMETRY") != std::string::npos;
            continue;
        }
        std::istringstream in(line);
        std::vector<double> v;
        double x = 0;
        while (in >> x)
            v.push_back(x);
        if (geometry && v.size() == 6)
            r.centres.push_back(v[1]);
        else if (!geometry && !r.centres.empty() && v.size() == r.centres.size() + 1) {
            r.hours.push_back(v[0]);
            r.lastRow.assign(v.begin() + 1, v.end());
        }
    }
    return r;
}

} // namespace test_support

#endif
