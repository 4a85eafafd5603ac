/*
 * Adds two series through a plain function that the base class applies to pairs of values already
 * in one unit.
 */
#include "post_processor/data/CalcTwo2DToSum.h"

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

namespace {

double sum(double a, double b) {
    return a + b;
}

} // namespace

CalcTwo2DToSum::CalcTwo2DToSum(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, true)
{
    // No fixed y unit can be given here, as the result follows input 1.
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit(), false);
}

std::string CalcTwo2DToSum::description() const {
    return "Create sum of y-values of given data sets.";
}

int CalcTwo2DToSum::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                              std::string & error)
{
    // Swapping the inputs keeps the physical sum but can change the unit it is expressed in.
    return calculateInUnitOfInput1(input1, input2, output, error, sum);
}

void CalcTwo2DToSum::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setCombinationHeader(input1, output, "Sum of y1 and y2");
}

} // namespace morvena_data
