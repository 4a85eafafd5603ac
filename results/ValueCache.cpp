#include "results/ValueCache.h"

#include <algorithm>

#include "base/LargeBlock.h"

namespace DATAIO {

namespace {

/// Doubles of the first block (1 MiB) and of the blocks after it (8 MiB).
const std::size_t FIRST_BLOCK_DOUBLES = 1u << 17;
const std::size_t BLOCK_DOUBLES = 1u << 20;

} // namespace

void ValueCache::clear() {
    m_count = 0;
    std::vector<const double *>().swap(m_entries);
    for (const Block & b : m_blocks)
        ZBL::large_block::release(b.data, b.size * sizeof(double));
    std::vector<Block>().swap(m_blocks);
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
        const std::size_t size = std::max(n, m_blocks.empty() ? FIRST_BLOCK_DOUBLES : BLOCK_DOUBLES);
        m_blocks.reserve(m_blocks.size() + 1);
        m_blocks.push_back(Block{ static_cast<double *>(ZBL::large_block::allocate(size * sizeof(double))), size });
        m_next = m_blocks.back().data;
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
