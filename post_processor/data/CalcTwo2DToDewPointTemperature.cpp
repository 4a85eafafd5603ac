/*
 * Derives a dew point series from temperature and relative humidity: calculate() gives the base
 * class a small adapter around moist_air::dewPointTemperature to run on the points of both series.
 */
#include "post_processor/data/CalcTwo2DToDewPointTemperature.h"

#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/MoistAir.h"

namespace morvena_data {

namespace {

// The formula works in kelvin while the constructor declares the output in C; without the shift a
// dew point of 9.3 C would be stored as 282.45.
double dewPointInCelsius(double T, double phi) {
    return moist_air::dewPointTemperature(T, phi) - 273.15;
}

} // namespace

CalcTwo2DToDewPointTemperature::CalcTwo2DToDewPointTemperature(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, ZBL::Unit("C"), ZBL::Unit("%"))
{
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit("C"), false);
}

std::string CalcTwo2DToDewPointTemperature::description() const {
    return "Create dew point temperature from temperature and relative humidity values";
}

int CalcTwo2DToDewPointTemperature::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                              std::string & error)
{
    // K and "---" describe the arguments of the function, so they must change together with it.
    return calculatePointwise(input1, input2, output, error, ZBL::Unit("K"), ZBL::Unit("---"), dewPointInCelsius);
}

void CalcTwo2DToDewPointTemperature::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setStandardHeader(input1, output, "dew point temperature", "Dew point temperature in [C]",
                      "dew point temperature");
}

} // namespace morvena_data
