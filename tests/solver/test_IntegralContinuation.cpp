// The start of a time integral in a continued run, taken from the last record
// of its file: written again by the record writer, the start values give back
// the record, for single values, means and sums over sides of any area and
// orientation, in a value unit other than the base unit.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Unit.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorSide.h"
#include "model/OutputReduction.h"
#include "solver/IntegralContinuation.h"

using MORVENA::MorOutputFile;
using MORVENA::MorOutputFormat;
using MORVENA::MorSide;
using MORVENA_SOLVER_LIB::IntegralContinuation;

namespace {

/* The values of one text record written by the record writer. */
std::vector<double> recordValues(const MorOutputFormat & fmt, const MorOutputFile & file,
                                 const std::vector<double> & flows)
{
    std::ostringstream out;
    MORVENA::writeFluxRecord(out, fmt, 3600, flows, file.sides.begin(), file.sides.end(), true);
    std::istringstream in(out.str());
    double time = 0, v = 0;
    in >> time;
    std::vector<double> values;
    while (in >> v)
        values.push_back(v);
    return values;
}

} // namespace


TEST(IntegralContinuation, StartValuesGiveBackTheRecord) {
    // a vertical side of 0.5 m2, a horizontal one of 2 m2 (its sign is
    // reversed in the files), one without area, a vertical one of 1 m2
    std::vector<MorSide> sides(4);
    const double areas[] = {0.5, 2.0, 0.0, 1.0};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        sides[i].number = static_cast<int>(i);
        sides[i].area = areas[i];
        sides[i].horizontal = i == 1;
    }
    struct Case {
        int spaceType;
        std::vector<double> record;
    };
    const Case cases[] = {
        {MorOutputFormat::ST_SINGLE, {3.25, -1.5, 0.0, 7.0}},
        {MorOutputFormat::ST_MEAN, {2.75}},
        {MorOutputFormat::ST_INTEGRAL, {-4.5}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.spaceType);
        MorOutputFormat fmt("f", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, c.spaceType,
                            MorOutputFormat::TT_INTEGRAL);
        fmt.timeUnit = ZBL::Unit("h");
        fmt.valueUnit = ZBL::Unit("kWh/m2");
        MorOutputFile file;
        file.format = &fmt;
        for (MorSide & s : sides)
            file.sides.push_back(&s);

        const std::vector<double> start = IntegralContinuation::startFromRecord(file, c.record);
        ASSERT_EQ(start.size(), sides.size());
        // the writer converts from the base unit (J/m2): what it receives
        // is in J; 1 kWh is 3.6e6 J
        std::vector<double> converted = start;
        for (double & v : converted)
            v /= 3.6e6;
        const std::vector<double> written = recordValues(fmt, file, converted);
        ASSERT_EQ(written.size(), c.record.size());
        for (std::size_t k = 0; k < written.size(); ++k)
            EXPECT_NEAR(written[k], c.record[k], 1e-12) << "value " << k;
        // the horizontal side's flow has the sign of the files reversed
        if (c.spaceType == MorOutputFormat::ST_SINGLE)
            EXPECT_DOUBLE_EQ(start[1], 1.5 * 2.0 * 3.6e6);
    }

    // a record that does not fit the file gives no start
    MorOutputFormat fmt("f", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::ST_SINGLE,
                        MorOutputFormat::TT_INTEGRAL);
    fmt.valueUnit = ZBL::Unit("J/m2");
    MorOutputFile file;
    file.format = &fmt;
    file.sides.push_back(&sides[0]);
    EXPECT_TRUE(IntegralContinuation::startFromRecord(file, {1.0, 2.0}).empty());
}
