#include "results/ValueTexts.h"

namespace DATAIO {

void ValueTexts::clear() {
    std::string().swap(m_text);
    std::vector<std::uint64_t>().swap(m_start);
    std::vector<bool>().swap(m_released);
    m_releasedCount = 0;
}

void ValueTexts::push_back(const char * text, std::size_t length) {
    if (m_start.empty())
        m_start.push_back(0);
    m_text.append(text, length);
    m_start.push_back(m_text.size());
    m_released.push_back(false);
}

void ValueTexts::release(std::size_t t) {
    if (m_released[t])
        return;
    m_released[t] = true;
    if (++m_releasedCount == size()) {
        // every text parsed: the buffer is no longer needed
        std::string().swap(m_text);
    }
}

} // namespace DATAIO
