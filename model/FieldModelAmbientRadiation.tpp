// Element-dependent operations of FieldModelAmbientRadiation; included by
// model/MorFieldCond.h once MorFieldCond is complete.

#include "base/Exception.h"
#include "base/FormatString.h"
#include "model/MorSelection.h"

namespace MORVENA {

template <typename Element>
bool FieldModelAmbientRadiation::prepare(MorFieldCond & fc, const MorSelection & assignment,
                                         const simple_matrix<int> & elementNumbers,
                                         const std::vector<Element> & elements)
{
    const char * const FUNC_ID = "[FieldModelAmbientRadiation::prepare]";
    using FieldConditionDetail::isAirElement;
    const std::string & N = fc.name;

    // 1. the last given emission coefficient decides the direction
    const int coefficients[4] = { MorFieldCond::LEFT_EMISS_COEFF, MorFieldCond::RIGHT_EMISS_COEFF,
                                  MorFieldCond::TOP_EMISS_COEFF, MorFieldCond::BOTTOM_EMISS_COEFF };
    for (int d = 0; d < 4; ++d)
        if (!fc.para[coefficients[d]].name.empty())
            direction = d;

    const int x1 = assignment.range.left;
    const int y1 = assignment.range.top;
    const int x2 = assignment.range.right;
    const int y2 = assignment.range.bottom;
    auto number = [&elementNumbers](int x, int y) {
        return elementNumbers.at(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
    };

    // 2. every position of the range holds an element
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (number(x, y) == -1)
                throw ZBL::Exception(ZBL::FormatString("Element without material found in assignment x=%1, y=%2 for '%3'")
                                         .arg(x).arg(y).arg(N), FUNC_ID);

    // 3. one row or one column
    if (x2 != x1 && y2 != y1)
        throw ZBL::Exception(ZBL::FormatString("Assignment must consist in only one row or one column '%1'").arg(N),
                             FUNC_ID);

    if (x1 == x2) {
        // 4. column selection, radiating to the left or right
        if (direction != D_LEFT && direction != D_RIGHT)
            throw ZBL::Exception(ZBL::FormatString(
                "Emision coefficient for left or right must be set for column selection '%1'").arg(N), FUNC_ID);
        const bool left = (direction == D_LEFT);
        for (int y = y1; y <= y2; ++y) {
            const int n = number(left ? x1 - 1 : x1 + 1, y);
            if (n == -1)
                throw ZBL::Exception(ZBL::FormatString(left
                    ? "Element without material found in on left boundary of assignment y=%1 for '%2'"
                    : "Element without material found on right boundary of assignment y=%1 for '%2'")
                        .arg(y).arg(N), FUNC_ID);
            if (!isAirElement(elements, n))
                throw ZBL::Exception(ZBL::FormatString(left
                    ? "Material of left boundary must be air for '%1' for element %2:%3"
                    : "Material of right boundary must be air for '%1' for element %2:%3")
                        .arg(N).arg(x1).arg(y), FUNC_ID);
        }
    }
    else {
        // 5. row selection, radiating upwards or downwards (rows count from the top)
        if (direction != D_TOP && direction != D_BOTTOM)
            throw ZBL::Exception(ZBL::FormatString(
                "Emision coefficient for top or bottom must be set for row selection '%1'").arg(N), FUNC_ID);
        const bool top = (direction == D_TOP);
        for (int x = x1; x <= x2; ++x) {
            const int n = number(x, top ? y1 - 1 : y1 + 1);
            if (n == -1)
                throw ZBL::Exception(ZBL::FormatString(top
                    ? "Element without material found on top boundary of assignment x=%1 for '%2'"
                    : "Element without material found on bottom boundary of assignment x=%1 for '%2'")
                        .arg(x).arg(N), FUNC_ID);
            if (!isAirElement(elements, n))
                throw ZBL::Exception(ZBL::FormatString(top
                    ? "Material of top boundary must be air for '%1' for element %2:%3"
                    : "Material of bottom boundary must be air for '%1' for element %2:%3")
                        .arg(N).arg(x).arg(y1), FUNC_ID);
        }
    }
    return true;
}

} // namespace MORVENA
