/*
 * Writes and reads the binary record of a one-input model and tests an input's units against the
 * required ones. serialize() puts the version and model type in front of the inherited parts,
 * whereas deserialize() starts behind those two numbers.
 */
#include "post_processor/data/CalcOne2DModelBase.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

CalcOne2DModelBase::CalcOne2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount) :
    CalcModelParameters(creator, intCount, doubleCount)
{
}

std::string & CalcOne2DModelBase::serialize(std::string & buffer) const {
    binary_buffer::appendInt32(buffer, VERSION);
    binary_buffer::appendInt32(buffer, modelType());
    appendOutputUnits(buffer);
    appendParameterLists(buffer);
    return buffer;
}

std::istream & CalcOne2DModelBase::deserialize(std::istream & buffer, int) {
    // serialize() fixes this order: the units stand before the lists.
    readOutputUnits(buffer);
    readParameterLists(buffer);
    return buffer;
}

bool CalcOne2DModelBase::inputUnitsFit(const Dim2DOutp & input) const {
    const ZBL::Unit undefined;
    if (m_requiredTimeUnit == undefined && m_requiredValueUnit == undefined)
        return true;
    // Base units are compared, not the units themselves, so an input in another unit with the same
    // base passes.
    if (m_requiredTimeUnit != undefined
        && m_requiredTimeUnit.baseUnitId() != input.header().xUnit().baseUnitId())
        return false;
    if (m_requiredValueUnit == undefined)
        return true;
    return m_requiredValueUnit.baseUnitId() == input.header().valueUnit().baseUnitId();
}

} // namespace morvena_data
