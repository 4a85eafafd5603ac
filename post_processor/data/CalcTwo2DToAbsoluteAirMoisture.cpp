/*
 * Turns a temperature series and a relative humidity series into a moisture series: the
 * constructor fixes the units, and calculate() hands moist_air::absoluteMoisture to the base
 * class, which applies it point by point.
 */
#include "post_processor/data/CalcTwo2DToAbsoluteAirMoisture.h"

#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/MoistAir.h"

namespace morvena_data {

CalcTwo2DToAbsoluteAirMoisture::CalcTwo2DToAbsoluteAirMoisture(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, ZBL::Unit("C"), ZBL::Unit("%"))
{
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit("g/kg"), false);
}

std::string CalcTwo2DToAbsoluteAirMoisture::description() const {
    return "Create absolute air moisture content from temperature and relative humidity values";
}

int CalcTwo2DToAbsoluteAirMoisture::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                              std::string & error)
{
    // The units here are those the formula's arguments need, not those of the inputs: 20 C and 50
    // % go in as 293.15 K and 0.5.
    return calculatePointwise(input1, input2, output, error, ZBL::Unit("K"), ZBL::Unit("---"), moist_air::absoluteMoisture);
}

void CalcTwo2DToAbsoluteAirMoisture::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setStandardHeader(input1, output, "Absolut Air Moisture Content", "Absolut Air Moisture Content in [g/kg]",
                      "Absolut Air Moisture Content");
}

} // namespace morvena_data
