#ifndef RESULTS_VALUETEXTS_H
#define RESULTS_VALUETEXTS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DATAIO {

/*! The unparsed value texts of the lines of a text result, one per time
    point, back to back in one buffer. A text is released (empty) once its
    values have been parsed; the buffer goes when every text is released or
    at clear().
*/
class ValueTexts {
public:
    std::size_t size() const { return m_start.empty() ? 0 : m_start.size() - 1; }
    bool empty() const { return size() == 0; }
    /*! The text of time point \a t; empty once released (and beyond the texts held). */
    std::string_view operator[](std::size_t t) const {
        if (t >= m_released.size() || m_released[t])
            return std::string_view();
        return std::string_view(m_text.data() + m_start[t], static_cast<std::size_t>(m_start[t + 1] - m_start[t]));
    }

    void clear();
    /*! Room for \a bytes bytes of text. */
    void reserve(std::size_t bytes) { m_text.reserve(bytes); }
    void push_back(const char * text, std::size_t length);
    /*! Empties the text of time point \a t. */
    void release(std::size_t t);

private:
    std::string                 m_text;
    std::vector<std::uint64_t>  m_start;        ///< offsets of the texts, and the end
    std::vector<bool>           m_released;
    std::size_t                 m_releasedCount = 0;
};

} // namespace DATAIO

#endif // RESULTS_VALUETEXTS_H
