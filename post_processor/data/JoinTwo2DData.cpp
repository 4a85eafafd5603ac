/*
 * Joins two time series into one data set without the time: the values of input 1 become x and
 * those of input 2 become y. Alignment and unit conversion come from the base class.
 */
#include "post_processor/data/JoinTwo2DData.h"

#include "post_processor/data/DerivedHeader.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

JoinTwo2DData::JoinTwo2DData(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 0, 0, false)
{
}

int JoinTwo2DData::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                             std::string & error)
{
    // the values in the units the inputs have now, as the output is labelled
    const ZBL::Unit unit1 = input1.header().valueUnit();
    const ZBL::Unit unit2 = input2.header().valueUnit();
    setOutputUnits(unit1, unit2, false);
    // gridValuesIn() is not given the inputs, so it relies on this alignment having succeeded
    // first.
    if (!alignInputs(input1, input2, error))
        return 0;
    std::vector<double> x, y;
    if (!gridValuesIn(false, unit1, x, error) || !gridValuesIn(true, unit2, y, error))
        return 0;
    return output.setFromVectors(x, y, unit1, unit2, false) ? 1 : 0;
}

void JoinTwo2DData::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) {
    output.setName("Joined data sets id1= " + std::to_string(input1.id()) + "   id2= " + std::to_string(input2.id()));
    // Both axis titles are Y titles, because each axis now shows what was a value in its input.
    setDerivedHeader(output.header(), input1.header(), input1.header().value(DimHeader::Y_TITLE),
                     input2.header().value(DimHeader::Y_TITLE), "Joined Morvena Output files");
}

} // namespace morvena_data
