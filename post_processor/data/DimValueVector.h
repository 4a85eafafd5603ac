#ifndef POST_PROCESSOR_DATA_DIMVALUEVECTOR_H
#define POST_PROCESSOR_DATA_DIMVALUEVECTOR_H

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "post_processor/data/Buffer.h"
#include "post_processor/data/DimValue.h"

/*! One axis or one series of a data set: a vector of DimValue.

    Storage grows by the factor 1.5 (see Buffer); a vector made for n
    entries holds exactly n values of 8 bytes until it grows. Cell widths derived from
    the entries (distances()) are cached until the entries change through
    push_back(), set(), clear() or resize(); entries written through data()
    do not clear the cache.
*/
class DimValueVector {
public:
    /*! "Index out of range", thrown by at(). */
    class IndexError : public std::logic_error {
    public:
        IndexError() : std::logic_error("Index out of range") {}
    };
    /*! "No valid distance": a cell width that is not positive. */
    class DistanceError : public std::logic_error {
    public:
        DistanceError() : std::logic_error("No valid distance") {}
    };

    /*! \a n invalid entries. */
    explicit DimValueVector(std::uint32_t n = 0);
    /*! \a n valid entries from \a values. */
    DimValueVector(const double * values, std::uint32_t n);
    DimValueVector(const DimValueVector & other);
    DimValueVector & operator=(const DimValueVector & other);
    void swap(DimValueVector & other);

    std::uint32_t size() const { return m_size; }
    std::uint32_t capacity() const { return m_storage.capacity(); }
    /*! Copy of entry \a i; i < size() is the caller's limit. */
    DimValue operator[](std::uint32_t i) const { return m_storage.data()[i]; }
    /*! Copy of entry \a i; throws IndexError when i >= size(). */
    DimValue at(std::uint32_t i) const;
    /*! Replaces entry \a i (i < size() is the caller's limit) and drops the
        cached widths. */
    void set(std::uint32_t i, const DimValue & v);
    /*! The entries themselves, for block writes by the data sets. */
    DimValue * data() { return m_storage.data(); }
    const DimValue * data() const { return m_storage.data(); }

    void push_back(const DimValue & v);
    /*! Makes room for \a n entries, keeping the current ones. */
    void reserve(std::uint32_t n);
    /*! \a n invalid entries; the old entries are dropped. */
    void resize(std::uint32_t n);
    /*! No entries and a minimal storage. */
    void clear();
    /*! The \a n entries at \a values, a part of \a block that no other
        vector uses (constructed already), replace the entries; the vector
        holds a reference to the block until it grows or ends. */
    void shareBlock(DimValue * values, std::uint32_t n, SharedValueBlock * block);

    /*! The stored numbers of all entries (validity ignored). */
    std::vector<double> valuesAsDoubles() const;

    /*! Largest (smallest) valid entry of [first, last]; invalid when none is
        valid. last < first or last == 0 mean the last entry. The vector must
        not be empty. */
    DimValue maxInRange(std::uint32_t first, std::uint32_t last) const;
    DimValue minInRange(std::uint32_t first, std::uint32_t last) const;
    /*! minInRange() and maxInRange() in one pass. */
    void extremesInRange(std::uint32_t first, std::uint32_t last, DimValue & smallest, DimValue & largest) const;
    /*! The extremes of the \a n > 0 values at \a e as extremesInRange()
        takes them: from the first value on, a value replaces an extreme
        that is missing or that it lies beyond (a valid NaN, once taken,
        stays). */
    static void extremesOf(const DimValue * e, std::uint32_t n, DimValue & smallest, DimValue & largest);
    /*! The extremes of the \a n > 0 values at \a e when they are all
        valid numbers and neither extreme is a zero: then extremesOf() gives
        them, also for the values of several rows together. False for
        others, which need the value by value rule. */
    static bool plainExtremesOf(const DimValue * e, std::size_t n, double & smallest, double & largest);

    /*! Cell widths: for coordinates of cell centres (first entry not 0) one
        width per entry, each entry the middle of its cell; for cell
        boundaries (first entry 0) one width less than entries. Throws
        DistanceError for a width that is not positive. */
    const std::vector<DimValue> & distances() const;
    /*! Sum of the widths first..last; 0 when last < first or last is no
        index of the widths. */
    double sumOfDistances(std::uint32_t first, std::uint32_t last) const;

    /*! Keeps the entries 0, s, 2s, ... with s = size() / k + 1 (k >= 1). */
    void thinOut(std::uint32_t k);

    bool operator==(const DimValueVector & other) const;
    bool operator!=(const DimValueVector & other) const { return !(*this == other); }

private:
    template <typename Better>
    DimValue extremeInRange(std::uint32_t first, std::uint32_t last, Better better) const;

    Buffer<DimValue>                m_storage;
    std::uint32_t                   m_size = 0;
    mutable bool                    m_distancesValid = false;
    /// the cell widths, made on first use (most vectors never need them)
    mutable std::unique_ptr<std::vector<DimValue> > m_distances;
};

#endif // POST_PROCESSOR_DATA_DIMVALUEVECTOR_H
