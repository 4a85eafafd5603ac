/*
 * Appends the x unit id and then the y unit id to the base record, the order in which
 * createCreator() reads them.
 */
#include "post_processor/data/Creator2DFromxyVector.h"

#include "post_processor/data/BinaryBuffer.h"

namespace morvena_data {

std::string & Creator2DFromxyVector::serialize(std::string & buffer) const {
    CalculatedCreatorBase::serialize(buffer);
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_xUnit.id()));
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_yUnit.id()));
    return buffer;
}

} // namespace morvena_data
