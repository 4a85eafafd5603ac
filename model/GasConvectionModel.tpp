// Element-dependent operations of GasConvectionModel; included by
// model/MorFieldCond.h once MorFieldCond is complete.

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Unit.h"
#include "model/MorSelection.h"

namespace MORVENA {

template <typename Element>
bool GasConvectionModel::prepare(MorFieldCond & fc, const MorSelection & assignment,
                                 const simple_matrix<int> & elementNumbers,
                                 const std::vector<Element> & elements)
{
    const char * const FUNC_ID = "[GasConvectionModel::prepare]";
    const std::string & name = fc.name;
    auto isGas = [&elements](int n) { return FieldConditionDetail::isAirElement(elements, n); };
    auto number = [&elementNumbers](int c, int r) {
        return elementNumbers.at(static_cast<unsigned int>(c), static_cast<unsigned int>(r));
    };
    auto fail = [&](const char * text, int c, int r) {
        throw ZBL::Exception(ZBL::FormatString(text).arg(name).arg(c).arg(r), FUNC_ID);
    };
    auto elementMissing = [&](int c, int r) {
        throw ZBL::Exception(ZBL::FormatString("Element without material found in assignment x=%1, y=%2 for '%3'")
                                 .arg(c).arg(r).arg(name), FUNC_ID);
    };

    // 1. a condition covers one cavity only
    if (!boundaryPairs.empty() || !gasElements.empty())
        throw ZBL::Exception(ZBL::FormatString("Field condition '%1' is already used. This field condition can only "
                                               "be assigned once. Please create a new field condition.").arg(name),
                             FUNC_ID);

    int c1 = assignment.range.left;
    int r1 = assignment.range.top;
    int c2 = assignment.range.right;
    int r2 = assignment.range.bottom;

    // 2. the number table of the range, row by row
    std::vector<std::vector<int> > table;
    for (int r = r1; r <= r2; ++r) {
        table.push_back(std::vector<int>());
        for (int c = c1; c <= c2; ++c) {
            const int n = number(c, r);
            if (n == -1)
                elementMissing(c, r);
            table.back().push_back(n);
        }
    }

    // 3. shape of the whole construction
    bool severalColumns = false;
    bool severalRows = false;
    for (const Element & e : elements) {
        if (e.x != elements.front().x)
            severalColumns = true;
        if (e.y != elements.front().y)
            severalRows = true;
        if (severalColumns && severalRows)
            break;
    }
    const bool twoDimensional = severalColumns && severalRows;

    // 4. a one-dimensional construction fixes the direction
    if (!twoDimensional) {
        if (severalColumns && !fc.flag(MorFieldCond::CONVECTION_X)) {
            ZBL::message("Gas convection flow is set to x-diection but construction is 1D and y-direction!"
                         "Flow direction will be corrected", ZBL::MSG_ERROR, FUNC_ID, -1);
            fc.setFlag(MorFieldCond::CONVECTION_X, true);
        }
        else if (severalRows && fc.flag(MorFieldCond::CONVECTION_X)) {
            ZBL::message("Gas convection flow is set to y-diection but construction is 1D and x-direction!"
                         "Flow direction will be corrected", ZBL::MSG_ERROR, FUNC_ID, -1);
            fc.setFlag(MorFieldCond::CONVECTION_X, false);
        }
    }

    const int tableRows = static_cast<int>(table.size());
    const int tableColumns = static_cast<int>(table.front().size());

    if (fc.flag(MorFieldCond::CONVECTION_X)) {
        // 5.1 widen the range by a solid column where it starts or ends on gas
        bool leftWidened = false;
        bool rightWidened = false;
        for (int i = 0; i < tableRows && !(leftWidened && rightWidened); ++i) {
            if (isGas(table[i][0])) {
                if (leftWidened || c1 == 0)
                    fail("Air as boundary is not valid for '%1' for element %2:%3", 0, i);
                --c1;
                leftWidened = true;
            }
            if (isGas(table[i][tableColumns - 1])) {
                if (rightWidened || static_cast<unsigned int>(c2 + 1) == elementNumbers.columns())
                    fail("Air as boundary is not valid for '%1' for element %2:%3", tableColumns - 1, i);
                ++c2;
                rightWidened = true;
            }
        }
        // 5.2 rows without gas next to the left side are dropped
        if (twoDimensional) {
            if (!isGas(number(c1 + 1, r1)))
                ++r1;
            if (!isGas(number(c1 + 1, r2)))
                --r2;
            if (r1 > r2)
                throw ZBL::Exception(ZBL::FormatString("No air in selected area for '%1'").arg(name), FUNC_ID);
        }
        // 5.3
        if (c2 - c1 + 1 < 3)
            throw ZBL::Exception(ZBL::FormatString("Assignment needs at least 3 elements in x-direction for '%1'")
                                     .arg(name), FUNC_ID);
        // 5.4 solid left and right, gas between
        boundaryPairs.clear();
        gasElements.clear();
        for (int r = r1; r <= r2; ++r) {
            const int left = number(c1, r);
            const int right = number(c2, r);
            if (left == -1)
                elementMissing(c1, r);
            if (right == -1)
                elementMissing(c2, r);
            if (isGas(left))
                fail("Material of left boundary area must not be air for '%1' for element %2:%3", c1, r);
            if (isGas(right))
                fail("Material of right boundary area must not be air for '%1' for element %2:%3", c2, r);
            boundaryPairs.push_back(std::make_pair(static_cast<unsigned int>(left), static_cast<unsigned int>(right)));
            for (int c = c1 + 1; c <= c2 - 1; ++c) {
                const int n = number(c, r);
                if (!isGas(n))
                    fail("Material of inner area must be air for '%1' for element %2:%3", c, r);
                gasElements.push_back(static_cast<unsigned int>(n));
            }
        }
        // 5.5
        const Element & L = elements[boundaryPairs.front().first];
        const Element & R = elements[boundaryPairs.front().second];
        gapWidth = R.xCenter - L.xCenter - 0.5 * (L.dx + R.dx);
    }
    else {
        // 6.1 widen the range by a solid row where it starts or ends on gas
        bool topWidened = false;
        bool bottomWidened = false;
        for (int j = 0; j < tableColumns && !(topWidened && bottomWidened); ++j) {
            if (isGas(table[0][j])) {
                if (topWidened || r1 == 0)
                    fail("Air as boundary is not valid for '%1' for element %2:%3", j, 0);
                --r1;
                topWidened = true;
            }
            if (isGas(table[tableRows - 1][j])) {
                if (bottomWidened || static_cast<unsigned int>(r2 + 1) == elementNumbers.rows())
                    fail("Air as boundary is not valid for '%1' for element %2:%3", j, tableRows - 1);
                ++r2;
                bottomWidened = true;
            }
        }
        // 6.2 columns without gas below the top side are dropped
        if (twoDimensional) {
            if (!isGas(number(c1, r1 + 1)))
                ++c1;
            if (!isGas(number(c2, r1 + 1)))
                --c2;
            if (c1 > c2)
                throw ZBL::Exception(ZBL::FormatString("No air in selected area for '%1'").arg(name), FUNC_ID);
        }
        // 6.3
        if (r2 - r1 + 1 < 3)
            throw ZBL::Exception(ZBL::FormatString("Assignment needs at least 3 elements in y-direction for '%1'")
                                     .arg(name), FUNC_ID);
        // 6.4 solid top and bottom, gas between
        boundaryPairs.clear();
        gasElements.clear();
        for (int c = c1; c <= c2; ++c) {
            const int top = number(c, r1);
            const int bottom = number(c, r2);
            if (top == -1)
                elementMissing(c, r1);
            if (bottom == -1)
                elementMissing(c, r2);
            if (isGas(top))
                fail("Material of top boundary area must not be air for '%1' for element %2:%3", c, r1);
            if (isGas(bottom))
                fail("Material of bottom boundary area must not be air for '%1' for element %2:%3", c, r2);
            boundaryPairs.push_back(std::make_pair(static_cast<unsigned int>(top), static_cast<unsigned int>(bottom)));
            for (int r = r1 + 1; r <= r2 - 1; ++r) {
                const int n = number(c, r);
                if (!isGas(n))
                    fail("Material of inner area must be air for '%1' for element %2:%3", c, r);
                gasElements.push_back(static_cast<unsigned int>(n));
            }
        }
        // 6.5
        const Element & T = elements[boundaryPairs.front().first];
        const Element & B = elements[boundaryPairs.front().second];
        gapWidth = T.yCenter - B.yCenter - 0.5 * (T.dy + B.dy);
    }
    return true;
}


template <typename Element>
void GasConvectionModel::calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                                   const std::vector<double> & T, const std::vector<double> & thetaL)
{
    const bool transportX = fc.flag(MorFieldCond::CONVECTION_X);
    const GasProperties gas = mixture(static_cast<int>(fc.para[MorFieldCond::GC_GASTYPE].value),
                                      fc.para[MorFieldCond::GC_GASPROPORTION].value);

    // mean temperatures of the two sides, weighted by the extent along the side
    double sumW = 0, sumT1 = 0, sumT2 = 0;
    for (const std::pair<unsigned int, unsigned int> & p : boundaryPairs) {
        const Element & first = elements[p.first];
        const double w = transportX ? first.dy : first.dx;
        sumW += w;
        sumT1 += T[p.first] * w;
        sumT2 += T[p.second] * w;
    }
    if (sumW <= 0) {
        lambdaEff = gas.lambda;
        return;
    }
    const double T1 = sumT1 / sumW;
    const double T2 = sumT2 / sumW;

    static const ZBL::Unit DEG("Deg");
    double A, n;
    correlationCoefficients(fc.para[MorFieldCond::GC_INCLINATION].get_value(DEG), transportX, A, n);
    lambdaEff = effectiveConductivity(gas, gapWidth, T1, T2, A, n, transportX);
}

} // namespace MORVENA
