/*
 * Draws a fresh id in both constructors from one shared counter.
 */
#include "post_processor/data/ChartValuesBase.h"

#include <atomic>

namespace kxlib {

std::int32_t ChartValuesBase::nextId() {
    static std::atomic<std::int32_t> counter(0);
    // Incrementing and reading are one atomic step, so concurrent callers get different values.
    return ++counter;
}

ChartValuesBase::ChartValuesBase() : m_id(nextId()) {}

ChartValuesBase::ChartValuesBase(const ChartValuesBase &) : m_id(nextId()) {}

ChartValuesBase::~ChartValuesBase() = default;

} // namespace kxlib
