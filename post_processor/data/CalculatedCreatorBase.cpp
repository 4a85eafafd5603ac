/*
 * Writes the common header, then the body version and the description, whose byte count comes
 * first because no terminator marks its end.
 */
#include "post_processor/data/CalculatedCreatorBase.h"

#include "post_processor/data/BinaryBuffer.h"

namespace morvena_data {

std::string & CalculatedCreatorBase::serialize(std::string & buffer) const {
    serializeHeader(buffer);
    binary_buffer::appendInt32(buffer, BODY_VERSION);
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_description.size()));
    buffer += m_description;
    return buffer;
}

} // namespace morvena_data
