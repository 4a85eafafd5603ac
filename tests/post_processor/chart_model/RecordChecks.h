#ifndef TESTS_POST_PROCESSOR_CHART_MODEL_RECORDCHECKS_H
#define TESTS_POST_PROCESSOR_CHART_MODEL_RECORDCHECKS_H

// Helpers of the chart model's record tests.

#include <cstdint>
#include <exception>
#include <string>

#include "post_processor/data/BinaryBuffer.h"

namespace test_support {

/*! The four little-endian bytes of \a v. */
inline std::string le32(std::int32_t v) {
    std::string s;
    binary_buffer::appendInt32(s, v);
    return s;
}

/*! The text of the standard exception that \a f throws, or "<no exception>". */
template <typename F>
std::string errorText(F f) {
    try {
        f();
    }
    catch (const std::exception & e) {
        return e.what();
    }
    return "<no exception>";
}

} // namespace test_support

#endif // TESTS_POST_PROCESSOR_CHART_MODEL_RECORDCHECKS_H
