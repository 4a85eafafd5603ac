/*
 * Each read either stores its value and adds the field's size to the byte count, or marks the
 * reader failed. No read looks at that mark or clears it, so one look at failed() after the last
 * field covers the whole record.
 */
#include "post_processor/chart_model/FieldReader.h"

#include "post_processor/data/BinaryBuffer.h"

void FieldReader::int32(std::int32_t & v) {
    if (binary_buffer::readInt32(m_in, v))
        m_bytes += 4;
    else
        m_failed = true;
}

void FieldReader::color(PLATFORM::TColor & v) {
    std::int32_t x = 0;
    if (binary_buffer::readInt32(m_in, x)) {
        v = static_cast<PLATFORM::TColor>(x);
        m_bytes += 4;
    }
    else {
        m_failed = true;
    }
}

void FieldReader::real(double & v) {
    if (binary_buffer::readDouble(m_in, v))
        m_bytes += 8;
    else
        m_failed = true;
}

void FieldReader::flag(bool & v) {
    unsigned char b = 0;
    if (binary_buffer::readByte(m_in, b)) {
        v = b != 0;
        ++m_bytes;
    }
    else {
        m_failed = true;
    }
}

void FieldReader::byte(int & v) {
    unsigned char b = 0;
    if (binary_buffer::readByte(m_in, b)) {
        v = b;
        ++m_bytes;
    }
    else {
        m_failed = true;
    }
}

void FieldReader::signedByte(std::int32_t & v) {
    unsigned char b = 0;
    if (binary_buffer::readByte(m_in, b)) {
        // The cast brings back the sign: a byte of 255 becomes -1 here, while byte() gives 255.
        v = static_cast<signed char>(b);
        ++m_bytes;
    }
    else {
        m_failed = true;
    }
}
