#include "results/ValueRecords.h"

#include "base/LargeBlock.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

void ValueRecords::reserve(std::size_t records, std::size_t perRecord) {
    const std::size_t values = m_values.size() + records * perRecord;
    if (values > m_values.capacity()) {
        m_values.reserve(values);
        ZBL::large_block::adviseHugePages(m_values.data() + m_values.size(),
                                          (m_values.capacity() - m_values.size()) * sizeof(double));
    }
    if (!m_starts.empty())
        m_starts.reserve(m_starts.size() + records);
}

void ValueRecords::pop_back() {
    if (m_rows == 0)
        return;
    --m_rows;
    if (m_starts.empty()) {
        m_values.resize(m_rows * m_width);
    }
    else {
        m_starts.pop_back();
        m_values.resize(m_starts.back());
    }
}

void ValueRecords::replaceRow(std::size_t r, const double * first, const double * last) {
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n == length(r)) {
        std::copy(first, last, m_values.begin() + static_cast<std::ptrdiff_t>(start(r)));
        return;
    }
    if (m_starts.empty())
        makeStarts();
    const std::vector<double> values(first, last);
    const std::size_t b = m_starts[r], e = m_starts[r + 1];
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(b), m_values.begin() + static_cast<std::ptrdiff_t>(e));
    m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(b), values.begin(), values.end());
    for (std::size_t k = r + 1; k < m_starts.size(); ++k)
        m_starts[k] = m_starts[k] - (e - b) + n;
}

std::vector<std::vector<double> > ValueRecords::toVectors() const {
    std::vector<std::vector<double> > rows;
    rows.reserve(m_rows);
    for (std::size_t r = 0; r < m_rows; ++r)
        rows.push_back((*this)[r].toVector());
    return rows;
}

bool ValueRecords::operator==(const ValueRecords & other) const {
    if (m_rows != other.m_rows || m_values != other.m_values)
        return false;
    for (std::size_t r = 0; r < m_rows; ++r)
        if (length(r) != other.length(r))
            return false;
    return true;
}

bool ValueRecords::operator==(const std::vector<std::vector<double> > & other) const {
    if (m_rows != other.size())
        return false;
    for (std::size_t r = 0; r < m_rows; ++r)
        if ((*this)[r] != other[r])
            return false;
    return true;
}

void ValueRecords::makeStarts() {
    m_starts.resize(m_rows + 1);
    for (std::size_t r = 0; r <= m_rows; ++r)
        m_starts[r] = r * m_width;
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
