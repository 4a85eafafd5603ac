#include "post_processor/analysis/WoodDamageWTA68.h"

#include <cmath>

#include "base/UnitVector.h"
#include "platform/NumberText.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

namespace wta68 {

const char * const LIMIT_LINE_NAME = "WTA 6.8 Limit";

namespace {
const double DAYS_PER_YEAR = 365.0;
}

double limitHumidity(double temperature) {
    return 96.0 - 0.53333 * temperature;
}

bool dayCounts(double temperature, double humidity) {
    // comparisons with NaN are false: such a day never counts
    return temperature >= 0.0 && temperature <= 30.0 && humidity >= limitHumidity(temperature);
}

double daysAboveLimit(Dim2DOutp & states, double stepDays) {
    double days = 0.0;
    const ZBL::Unit own;
    for (std::uint32_t i = 0; i < states.size(); ++i) {
        const DimValue t = states.xValue(i);
        const DimValue phi = states.valueAt(i, own);
        if (t.isValid() && phi.isValid() && dayCounts(t.value(), phi.value()))
            days += stepDays;
    }
    return days;
}

double periodDays(const ZBL::Parameter & begin, const ZBL::Parameter & end) {
    const ZBL::Unit day("d");
    return end.get_value(day) - begin.get_value(day);
}

std::string seriesTitle(double daysAbove, double periodDays) {
    if (periodDays >= DAYS_PER_YEAR)
        return "RH(T) - " + PLATFORM::FloatToStr(daysAbove / periodDays * DAYS_PER_YEAR)
             + " days per year above limit.";
    return "RH(T) - " + PLATFORM::FloatToStr(daysAbove) + " days above limit in "
         + PLATFORM::FloatToStr(periodDays) + " days";
}

int addLimitLine(kx_lib::DataManager & manager, std::string & errorText) {
    ZBL::UnitVector x(ZBL::Unit("C"), 2), y(ZBL::Unit("%"), 2);
    // The line drawn is the line counted against: from (0 C, 96 %) to
    // (30 C, 80.0001 %). The leaflet's own drawing ends at 86 % at 30 C,
    // which left counted days below the line and a chart whose points all
    // lay below it while its legend counted days above.
    x.values = {0.0, 30.0};
    y.values = {limitHumidity(0.0), limitHumidity(30.0)};
    return manager.addFromArrays(x, y, LIMIT_LINE_NAME, errorText);
}

} // namespace wta68
