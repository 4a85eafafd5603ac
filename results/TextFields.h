#ifndef RESULTS_TEXTFIELDS_H
#define RESULTS_TEXTFIELDS_H

#include <cstdint>
#include <string>

#include "results/Morvena5TextNumbers.h"

namespace DATAIO {
namespace text_fields {

/*! Reads an unsigned 32-bit number from [p, end) as a stream extraction
    would: white space first is skipped, then an optional sign and decimal
    digits; a minus sign wraps around (-1 gives 4294967295), a magnitude
    beyond 32 bits is no number. Returns the position after the number, or
    nullptr when there is none. */
inline const char * parseUnsigned32(const char * p, const char * end, std::uint32_t & value) {
    while (p < end && MORVENA5_OUTPUT_FILE_FILTERS::isTextSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = (*p == '-');
        ++p;
    }
    std::uint64_t v = 0;
    const char * digits = p;
    while (p < end && *p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<std::uint64_t>(*p - '0');
        if (v > 0xFFFFFFFFull)
            return nullptr;
        ++p;
    }
    if (p == digits)
        return nullptr;
    value = static_cast<std::uint32_t>(negative ? (0ull - v) : v);
    return p;
}

/*! A line as error messages quote it: at most 200 characters, longer
    lines cut and marked with "...". */
inline std::string quotedLine(const std::string & line) {
    const std::size_t LIMIT = 200;
    if (line.size() <= LIMIT)
        return line;
    return line.substr(0, LIMIT) + "...";
}

} // namespace text_fields
} // namespace DATAIO

#endif // RESULTS_TEXTFIELDS_H
