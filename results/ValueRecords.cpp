/*
 * Manages the storage behind the rows: one block with the values back to back and, once row
 * lengths differ, a table of m_rows + 1 starts whose last entry equals m_count. Growth goes
 * through reallocate(), which copies the values and releases the old block, so pointers into it go
 * stale. Assignment and clear() swap with a temporary, whose destructor then releases the old
 * storage.
 */
#include "results/ValueRecords.h"

#include <cstring>
#include <utility>

namespace MORVENA5_OUTPUT_FILE_FILTERS {

ValueRecords::ValueRecords(const ValueRecords & other) :
    m_starts(other.m_starts),
    m_rows(other.m_rows),
    m_width(other.m_width)
{
    // m_count is still 0 during reallocate(), which therefore copies nothing from the null m_data.
    if (other.m_count > 0) {
        reallocate(other.m_count);
        std::memcpy(m_data, other.m_data, other.m_count * sizeof(double));
        m_count = other.m_count;
    }
}

ValueRecords::ValueRecords(ValueRecords && other) noexcept {
    swap(other);
}

ValueRecords & ValueRecords::operator=(const ValueRecords & other) {
    if (this != &other) {
        // Copying before the swap leaves this object unchanged if the copy throws.
        ValueRecords copy(other);
        swap(copy);
    }
    return *this;
}

ValueRecords & ValueRecords::operator=(ValueRecords && other) noexcept {
    if (this != &other) {
        // The temporary leaves other empty instead of handing it this object's old rows.
        ValueRecords taken(std::move(other));
        swap(taken);
    }
    return *this;
}

ValueRecords::~ValueRecords() {
    if (m_block != nullptr)
        m_block->release();
}

void ValueRecords::swap(ValueRecords & other) noexcept {
    std::swap(m_block, other.m_block);
    std::swap(m_data, other.m_data);
    std::swap(m_count, other.m_count);
    std::swap(m_capacity, other.m_capacity);
    m_starts.swap(other.m_starts);
    std::swap(m_rows, other.m_rows);
    std::swap(m_width, other.m_width);
}

void ValueRecords::clear() {
    ValueRecords empty;
    swap(empty);
}

SharedValueBlock * ValueRecords::takeValues(double *& values) {
    SharedValueBlock * block = m_block;
    values = m_data;
    // Must be null before clear(), which would otherwise release the block being handed out.
    // clear() also zeroes valueCount(), so callers need to read it beforehand.
    m_block = nullptr;
    m_data = nullptr;
    clear();
    return block;
}

void ValueRecords::reserve(std::size_t records, std::size_t perRecord) {
    const std::size_t values = m_count + records * perRecord;
    if (values > m_capacity)
        reallocate(values);
    if (!m_starts.empty())
        m_starts.reserve(m_starts.size() + records);
}

void ValueRecords::grow(std::size_t values) {
    // Grows by half: a full block of 16 that needs 17 values becomes one of 24.
    reallocate(std::max<std::size_t>({ values, m_capacity + m_capacity / 2, 16 }));
}

void ValueRecords::reallocate(std::size_t capacity) {
    // a block from ZBL::large_block: huge pages for large results, and a
    // data set can take the values over without a copy (takeValues())
    SharedValueBlock * block = SharedValueBlock::create(capacity * sizeof(double));
    double * data = static_cast<double *>(block->data());
    if (m_count > 0)
        std::memcpy(data, m_data, m_count * sizeof(double));
    if (m_block != nullptr)
        m_block->release();
    m_block = block;
    m_data = data;
    m_capacity = capacity;
}

void ValueRecords::pop_back() {
    if (m_rows == 0)
        return;
    --m_rows;
    if (m_starts.empty()) {
        m_count = m_rows * m_width;
    }
    else {
        // Starts {0, 3, 5} become {0, 3}, leaving 3 values. The table stays even if the remaining
        // rows are equally long.
        m_starts.pop_back();
        m_count = m_starts.back();
    }
}

void ValueRecords::replaceRow(std::size_t r, const double * first, const double * last) {
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n == length(r)) {
        std::copy(first, last, m_data + start(r));
        return;
    }
    if (m_starts.empty())
        makeStarts();
    const std::size_t b = m_starts[r], e = m_starts[r + 1];
    // The new contents are assembled apart from the block, so first and last may point into it.
    std::vector<double> all(m_data, m_data + b);
    all.insert(all.end(), first, last);
    all.insert(all.end(), m_data + e, m_data + m_count);
    if (all.size() > m_capacity)
        reallocate(all.size());
    std::copy(all.begin(), all.end(), m_data);
    m_count = all.size();
    // Later starts move by the change in length: with {0, 2, 4, 6}, giving row 1 three values
    // yields {0, 2, 5, 7}.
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
    if (m_rows != other.m_rows || m_count != other.m_count || !std::equal(m_data, m_data + m_count, other.m_data))
        return false;
    // Equal values can still be split differently, as in {1, 2}, {3} and {1}, {2, 3}.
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
    // The extra entry lets length() read m_starts[r + 1] for the last row; two rows of three give
    // {0, 3, 6}.
    m_starts.resize(m_rows + 1);
    for (std::size_t r = 0; r <= m_rows; ++r)
        m_starts[r] = r * m_width;
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
