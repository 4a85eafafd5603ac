/*
 * Subtracts the second series from the first through a plain function that the base class applies
 * to pairs of values.
 */
#include "post_processor/data/CalcTwo2DToDifference.h"

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

namespace {

double difference(double a, double b) {
    return a - b;
}

} // namespace

CalcTwo2DToDifference::CalcTwo2DToDifference(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, true)
{
    // The y unit stays empty because it depends on the data: the result takes the unit of input 1.
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit(), false);
}

std::string CalcTwo2DToDifference::description() const {
    return "Create difference of y-values of given data sets.";
}

int CalcTwo2DToDifference::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                     std::string & error)
{
    // The order of the inputs matters: 5 and 3 give 2, swapped they give -2.
    return calculateInUnitOfInput1(input1, input2, output, error, difference);
}

void CalcTwo2DToDifference::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setCombinationHeader(input1, output, "Difference of y1 and y2");
}

} // namespace morvena_data
