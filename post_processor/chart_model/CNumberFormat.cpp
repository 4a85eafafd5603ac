/*
 * Turns a number into label text by the chosen kind and stores the three settings in a fixed
 * binary layout, which Read() takes after a version number and ReadOldForm() without one.
 */
#include "post_processor/chart_model/CNumberFormat.h"

#include "platform/NumberText.h"
#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

std::string CNumberFormat::Format(double value) const {
    switch (kind) {
        case 0: return PLATFORM::FloatToStrF(value, PLATFORM::ffGeneral, precision, digits);
        case 1: return PLATFORM::FloatToStrF(value, PLATFORM::ffFixed, precision, digits);
        case 2: return PLATFORM::FloatToStrF(value, PLATFORM::ffExponent, precision, digits);
        default: return PLATFORM::FloatToStrF(value, PLATFORM::ffGeneral, 4, 2);
    }
}

int CNumberFormat::Write(std::ostream & stream) const {
    writeInt32(stream, 1);
    writeByte(stream, static_cast<unsigned char>(kind));
    writeInt32(stream, precision);
    writeInt32(stream, digits);
    // 4 bytes of version, 1 of kind and 4 each for precision and digits.
    return 13;
}

int CNumberFormat::Read(std::istream & stream) {
    std::int32_t version = 0;
    if (!readInt32(stream, version))
        return 0;
    // The version is skipped, and a stream that ends within it changes no setting.
    return 4 + ReadOldForm(stream);
}

int CNumberFormat::ReadOldForm(std::istream & stream) {
    FieldReader r(stream);
    r.signedByte(kind);
    r.int32(precision);
    r.int32(digits);
    return r.bytes();
}
