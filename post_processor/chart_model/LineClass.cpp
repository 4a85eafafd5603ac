/*
 * Writes a pen as a fixed record of 16 bytes and reads it back. Both methods must name the fields
 * in the same order, because the record carries no field marks.
 */
#include "post_processor/chart_model/LineClass.h"

#include <stdexcept>

#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

void LineClass::Write(std::ostream & stream) const {
    writeInt32(stream, 1);
    writeInt32(stream, width);
    writeInt32(stream, static_cast<std::int32_t>(color));
    // Mode and style keep only their low 8 bits, so values outside 0 to 255 would not come back.
    writeByte(stream, static_cast<unsigned char>(mode));
    writeByte(stream, static_cast<unsigned char>(style));
    writeByte(stream, visible);
    writeByte(stream, smallDots);
}

void LineClass::Read(std::istream & stream) {
    const char * const invalid = "This is not a valid line file";
    std::int32_t version = 0, w = 0, c = 0;
    if (!readInt32(stream, version) || version < 0 || version > 1)
        throw std::logic_error(invalid);
    unsigned char bytes[4];
    if (!readInt32(stream, w) || !readInt32(stream, c) || !readByte(stream, bytes[0]) ||
        !readByte(stream, bytes[1]) || !readByte(stream, bytes[2]) || !readByte(stream, bytes[3]))
        throw std::logic_error(invalid);
    // The members change only after every field has arrived, so a record that throws leaves the
    // pen as it was.
    width = w;
    color = static_cast<PLATFORM::TColor>(c);
    mode = bytes[0];
    style = bytes[1];
    visible = bytes[2] != 0;
    smallDots = bytes[3] != 0;
}
