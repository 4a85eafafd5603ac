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
        if (t + 1 >= m_start.size() || (m_start[t] & RELEASED) != 0)
            return std::string_view();
        const std::uint64_t begin = m_start[t], end = m_start[t + 1] & ~RELEASED;
        return std::string_view(m_text.data() + begin, static_cast<std::size_t>(end - begin));
    }

    void clear();
    /*! Room for \a bytes bytes of text. */
    void reserve(std::size_t bytes);
    /*! Room for \a n texts. */
    void reserveTexts(std::size_t n) { m_start.reserve(n + 1); }
    /*! Bytes of text held (released texts included until all are). */
    std::size_t textBytes() const { return m_text.size(); }
    void push_back(const char * text, std::size_t length);
    /*! Empties the text of time point \a t. */
    void release(std::size_t t);

private:
    /// marks the start offset of a released text
    static constexpr std::uint64_t RELEASED = std::uint64_t(1) << 63;

    std::string                 m_text;
    std::vector<std::uint64_t>  m_start;        ///< offsets of the texts (RELEASED added), and the end
    std::size_t                 m_releasedCount = 0;
};

} // namespace DATAIO

#endif // RESULTS_VALUETEXTS_H
