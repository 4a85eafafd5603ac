// Element-dependent operations of WTAConvectionModel; included by
// model/MorFieldCond.h once MorFieldCond is complete.

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Psat.h"
#include "model/KeywordList.h"
#include "model/MorClimateCond.h"
#include "model/MorSelection.h"

namespace MORVENA {

template <typename Element>
bool WTAConvectionModel::prepare(MorFieldCond & fc, const MorSelection & assignment,
                                 const simple_matrix<int> & numberTable,
                                 const std::vector<Element> & elements)
{
    const char * const FUNC_ID = "[WTAConvectionModel::prepare]";
    const int c1 = assignment.range.left;
    const int r1 = assignment.range.top;
    const int c2 = assignment.range.right;
    const int r2 = assignment.range.bottom;
    auto number = [&numberTable](int c, int r) {
        return numberTable.at(static_cast<unsigned int>(c), static_cast<unsigned int>(r));
    };

    condName = fc.name;
    elementNumbers.clear();
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const int n = number(c, r);
            if (n < 0 || static_cast<std::size_t>(n) >= elements.size() || elements[n].material == nullptr)
                throw ZBL::Exception(ZBL::FormatString("Invalid field condition assignment of type "
                                                       "FC_CONVECTIVE_SOURCE, no material assigned for '%1'.")
                                         .arg(fc.name), FUNC_ID);
            elementNumbers.push_back(static_cast<unsigned int>(n));
        }

    // extent from the outer side of the first element to the outer side of the last
    if (transportX) {
        const Element & L = elements[number(c1, r1)];
        const Element & R = elements[number(c2, r1)];
        thickness = R.xCenter - L.xCenter + 0.5 * (L.dx + R.dx);
    }
    else {
        const Element & T = elements[number(c1, r1)];
        const Element & B = elements[number(c1, r2)];
        thickness = T.yCenter - B.yCenter + 0.5 * (T.dy + B.dy);
    }
    return true;
}


template <typename Element>
void WTAConvectionModel::calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                                   const std::vector<double> & T, const std::vector<double> & thetaL)
{
    // the coldest assigned element limits the vapour the air can carry
    if (!elementNumbers.empty()) {
        minTemperature = T[elementNumbers.front()];
        for (unsigned int n : elementNumbers)
            if (T[n] < minTemperature)
                minTemperature = T[n];
        satVapourDensity = ZBL::f_psat(minTemperature) / (ZBL::GAS_CONSTANT_VAPOUR * minTemperature);
    }

    for (int link : { CMC_OUTDOOR_TEMPER, CMC_INDOOR_TEMPER, CMC_INDOOR_RELHUM }) {
        if (climateConds[link] != nullptr)
            continue;
        bool noDescription = false;
        std::string typeText = KeywordList::Description("MorFieldCond::condition_t",
                                                        MorFieldCond::CONVECTIVE_SOURCE, &noDescription);
        std::string linkText = KeywordList::Description("WTAConvectionModel::convectionModelClimate_t", link,
                                                        &noDescription);
        throw ZBL::Exception(ZBL::FormatString("Error in field condition '%1' with type '%2'.\n"
                                               "Climate condition of type '%3' needs to be specified!")
                                 .arg(condName).arg(typeText).arg(linkText),
                             "[WTAConvectionModel::calculate]");
    }

    if (elementNumbers.empty()) {
        moistureSource = 0;
        airFlow = 0;
        return;
    }
    computeSource(climateConds[CMC_INDOOR_TEMPER]->currentValue, climateConds[CMC_OUTDOOR_TEMPER]->currentValue,
                  climateConds[CMC_INDOOR_RELHUM]->currentValue, satVapourDensity);
}

} // namespace MORVENA
