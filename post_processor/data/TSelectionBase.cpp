/*
 * Holds the start and end indices of a selection and moves them to and from a binary stream. The
 * accessors reach a range through a bounds-checked lookup. The constructor creates four ranges and
 * reading pads to at least four, and write() relies on this when it indexes the first four without
 * a test.
 */
#include "post_processor/data/TSelectionBase.h"

#include <cstdint>
#include <istream>
#include <ostream>

#include "post_processor/data/BinaryBuffer.h"

TSelectionBase::TSelectionBase(int dimensionCount) :
    m_dimensionCount(dimensionCount),
    m_ranges(4, std::make_pair(0u, 0u))
{
}

TSelectionBase::~TSelectionBase() = default;

std::pair<unsigned int, unsigned int> & TSelectionBase::range(unsigned int dimension) {
    // The limit is the number of ranges held, not the dimension count: a new selection of two
    // dimensions accepts dimension 3 and throws for 4.
    if (dimension >= m_ranges.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_ranges[dimension];
}

const std::pair<unsigned int, unsigned int> & TSelectionBase::range(unsigned int dimension) const {
    if (dimension >= m_ranges.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_ranges[dimension];
}

unsigned int TSelectionBase::start(unsigned int dimension) const { return range(dimension).first; }
unsigned int TSelectionBase::end(unsigned int dimension) const { return range(dimension).second; }
void TSelectionBase::setStart(unsigned int index, unsigned int dimension) { range(dimension).first = index; }
void TSelectionBase::setEnd(unsigned int index, unsigned int dimension) { range(dimension).second = index; }

void TSelectionBase::read(std::istream & buffer) {
    std::int32_t n;
    if (!binary_buffer::readInt32(buffer, n))
        throw read_error("Selection data incomplete");
    // A range is two int32 values, hence 8 bytes per entry. Testing the count before the loop
    // stops a damaged one from growing the vector.
    if (n < 0 || n > MAX_STORED_RANGES || !binary_buffer::countFits(buffer, n, 8))
        throw read_error("Invalid number of selection ranges");
    std::vector<std::pair<unsigned int, unsigned int> > ranges;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t first, last;
        if (!binary_buffer::readInt32(buffer, first) || !binary_buffer::readInt32(buffer, last))
            throw read_error("Selection data incomplete");
        // The indices travel as int32 bit patterns; a stored -1 becomes 4294967295 again.
        ranges.emplace_back(static_cast<unsigned int>(first), static_cast<unsigned int>(last));
    }
    while (ranges.size() < 4)
        ranges.emplace_back(0u, 0u);
    // Swapping after the last read keeps the old ranges when anything above throws.
    m_ranges.swap(ranges);
}

void TSelectionBase::write(std::ostream & buffer) const {
    binary_buffer::writeInt32(buffer, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        binary_buffer::writeInt32(buffer, static_cast<std::int32_t>(m_ranges[i].first));
        binary_buffer::writeInt32(buffer, static_cast<std::int32_t>(m_ranges[i].second));
    }
}

void TSelectionBase::swap(TSelectionBase & other) {
    std::swap(m_dimensionCount, other.m_dimensionCount);
    m_ranges.swap(other.m_ranges);
}
