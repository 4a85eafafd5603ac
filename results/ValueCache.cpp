#include "results/ValueCache.h"

#include <algorithm>

namespace DATAIO {

namespace {

/// Doubles per block (1 MiB).
const std::size_t BLOCK_DOUBLES = 1u << 17;

} // namespace

void ValueCache::clear() {
    m_count = 0;
    std::vector<const double *>().swap(m_entries);
    std::vector<std::unique_ptr<double[]> >().swap(m_blocks);
    m_blockFree = 0;
    m_next = nullptr;
}

void ValueCache::resize(std::size_t count, std::uint32_t nValues) {
    m_count = count;
    m_nValues = nValues;
    if (!m_entries.empty())
        m_entries.resize(count, nullptr);
}

double * ValueCache::allocate(std::size_t n) {
    if (n > m_blockFree) {
        // a request larger than a block gets a block of its own
        const std::size_t size = std::max(n, BLOCK_DOUBLES);
        m_blocks.emplace_back(new double[size]);
        m_next = m_blocks.back().get();
        m_blockFree = size;
    }
    double * p = m_next;
    m_next += n;
    m_blockFree -= n;
    return p;
}

void ValueCache::set(std::size_t t, const double * values) {
    if (m_entries.empty())
        m_entries.assign(m_count, nullptr);
    m_entries[t] = values;
}

} // namespace DATAIO
