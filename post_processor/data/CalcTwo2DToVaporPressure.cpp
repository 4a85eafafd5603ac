/*
 * Computes a vapour pressure series from temperature and relative humidity by passing
 * moist_air::vapourPressure to the point-by-point calculation of the base class.
 */
#include "post_processor/data/CalcTwo2DToVaporPressure.h"

#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/MoistAir.h"

namespace morvena_data {

CalcTwo2DToVaporPressure::CalcTwo2DToVaporPressure(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, ZBL::Unit("C"), ZBL::Unit("%"))
{
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit("Pa"), false);
}

std::string CalcTwo2DToVaporPressure::description() const {
    return "Create vapor pressure from temperature and relative humidity values";
}

int CalcTwo2DToVaporPressure::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                        std::string & error)
{
    // Humidity has to arrive as a fraction, since it multiplies the saturation pressure directly;
    // left in %, 50 instead of 0.5 would make the result a hundred times too large.
    return calculatePointwise(input1, input2, output, error, ZBL::Unit("K"), ZBL::Unit("---"), moist_air::vapourPressure);
}

void CalcTwo2DToVaporPressure::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setStandardHeader(input1, output, "Vapor pressure", "Vapor Pressure in [Pa]", "Vapor pressure");
}

} // namespace morvena_data
