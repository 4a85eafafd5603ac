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
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit(), false);
}

std::string CalcTwo2DToDifference::description() const {
    return "Create difference of y-values of given data sets.";
}

int CalcTwo2DToDifference::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                     std::string & error)
{
    // both series in the unit the output is given (input 1's value unit as
    // it is now, which the values learnt at the first calculation may differ from)
    const ZBL::Unit unit = input1.header().valueUnit();
    setOutputUnits(ZBL::Unit("d"), unit, false);
    return calculatePointwise(input1, input2, output, error, unit, unit, difference);
}

void CalcTwo2DToDifference::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    setStandardHeader(input1, output, "Difference of y1 and y2", input1.header().value(DimHeader::Y_TITLE),
                      "Difference of y1 and y2");
}

} // namespace morvena_data
