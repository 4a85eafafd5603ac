#include "solver/IntegralContinuation.h"

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorSide.h"

namespace MORVENA_SOLVER_LIB {

std::vector<double> IntegralContinuation::startFromRecord(const MORVENA::MorOutputFile & file,
                                                          const std::vector<double> & record)
{
    const MORVENA::MorOutputFormat & fmt = *file.fmt();
    const std::size_t n = file.sides.size();
    const bool single = fmt.spaceType != MORVENA::MorOutputFormat::ST_MEAN &&
                        fmt.spaceType != MORVENA::MorOutputFormat::ST_INTEGRAL;
    if (n == 0 || record.size() != (single ? n : 1))
        return std::vector<double>();

    // the record's values in base SI units (flux integrals convert by a factor)
    ZBL::UnitVector v;
    v.unit = fmt.valueUnit;
    v.values = record;
    const ZBL::Unit base(fmt.valueUnit.baseUnitId());
    v.convert(base);
    if (v.unit.id() != base.id())
        throw ZBL::Exception(ZBL::FormatString("Cannot convert the values of output file '%1' from its unit '%2'!")
                             .arg(file.path.str()).arg(fmt.valueUnit.name()),
                             "[IntegralContinuation::startFromRecord]");

    double totalArea = 0;
    for (const MORVENA::MorSide * s : file.sides)
        totalArea += s->area;

    // The record writer divides each side's flow by its area (single values),
    // the sum of the flows by the sum of the areas (mean) or sums the flows
    // (integral), and reverses the sign of horizontal sides. The flows below
    // give back the record: each side gets its share by area.
    std::vector<double> start(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const MORVENA::MorSide & s = *file.sides[k];
        double flow;
        if (single)
            flow = v.values[k] * s.area;
        else if (fmt.spaceType == MORVENA::MorOutputFormat::ST_MEAN)
            flow = v.values[0] * s.area;
        else
            flow = totalArea > 0 ? v.values[0] * s.area / totalArea : v.values[0] / static_cast<double>(n);
        start[k] = s.horizontal ? -flow : flow;
    }
    return start;
}

} // namespace MORVENA_SOLVER_LIB
