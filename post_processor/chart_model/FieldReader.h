#ifndef POST_PROCESSOR_CHART_MODEL_FIELDREADER_H
#define POST_PROCESSOR_CHART_MODEL_FIELDREADER_H

#include <cstdint>
#include <istream>

#include "platform/TColor.h"

/*! Reads the little-endian fields of a record one by one and counts the
    bytes that arrived. A field the stream cannot deliver keeps its value
    and marks the reader failed; later fields are tried all the same, so
    that readers that keep what a short record lacks need no checks of
    their own. */
class FieldReader {
public:
    explicit FieldReader(std::istream & in) : m_in(in) {}

    void int32(std::int32_t & v);
    void color(PLATFORM::TColor & v);
    void real(double & v);
    /*! One byte, true when not 0. */
    void flag(bool & v);
    /*! One byte, 0 to 255. */
    void byte(int & v);
    /*! One byte, sign-extended. */
    void signedByte(std::int32_t & v);
    /*! Adds bytes read by other means. */
    void count(int bytes) { m_bytes += bytes; }

    int bytes() const { return m_bytes; }
    bool failed() const { return m_failed; }

private:
    std::istream &  m_in;
    int             m_bytes = 0;
    bool            m_failed = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_FIELDREADER_H
