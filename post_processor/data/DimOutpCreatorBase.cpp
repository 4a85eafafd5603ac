/*
 * Appends the opening bytes of a creator's binary form to a caller's buffer and hands out the
 * stored warning.
 */
#include "post_processor/data/DimOutpCreatorBase.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DimOutp.h"

namespace morvena_data {

std::string & DimOutpCreatorBase::serializeHeader(std::string & buffer) const {
    typeSignature(buffer);
    // Without a data set the kind byte is 0.
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(data() != nullptr ? data()->outputType() : 0));
    return buffer;
}

bool DimOutpCreatorBase::message(std::string & out) const {
    // Assigned even when no warning is stored, so old text in out is cleared.
    out = m_message;
    return hasMessage();
}

} // namespace morvena_data
