#ifndef POST_PROCESSOR_CHART_DATA_STREAMNUMBERS_H
#define POST_PROCESSOR_CHART_DATA_STREAMNUMBERS_H

#include <cstdint>
#include <istream>
#include <ostream>

/*! The little-endian 4-byte numbers of the chart-data section. The readers
    answer false, leaving the value as it was, when the stream cannot supply
    all four bytes. */
class StreamNumbers {
public:
    static void WriteI32(std::ostream & out, std::int32_t value);
    static void WriteU32(std::ostream & out, std::uint32_t value);
    static bool ReadI32(std::istream & in, std::int32_t & value);
    static bool ReadU32(std::istream & in, std::uint32_t & value);
    /*! Bytes from the read position to the end; 0 when that is unknown. */
    static std::uint64_t Remaining(std::istream & in);
};

#endif // POST_PROCESSOR_CHART_DATA_STREAMNUMBERS_H
