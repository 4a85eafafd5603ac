/*
 * Stores texts back to back in one buffer with an offset list one entry longer than their number,
 * and frees the buffer after the last release.
 */
#include "results/ValueTexts.h"

#include "base/LargeBlock.h"

namespace DATAIO {

void ValueTexts::clear() {
    std::string().swap(m_text);
    std::vector<std::uint64_t>().swap(m_start);
    m_releasedCount = 0;
}

void ValueTexts::reserve(std::size_t bytes) {
    m_text.reserve(bytes);
    ZBL::large_block::adviseHugePages(&m_text[0], m_text.capacity());
}

void ValueTexts::push_back(const char * text, std::size_t length) {
    if (m_start.empty())
        m_start.push_back(0);
    m_text.append(text, length);
    m_start.push_back(m_text.size());
}

void ValueTexts::release(std::size_t t) {
    if (t + 1 >= m_start.size() || (m_start[t] & RELEASED) != 0)
        return;
    // Only the top bit changes, so the offset still serves as the end of the text before it.
    m_start[t] |= RELEASED;
    if (++m_releasedCount == size()) {
        // every text parsed: the buffer is no longer needed
        std::string().swap(m_text);
    }
}

} // namespace DATAIO
