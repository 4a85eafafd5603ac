#ifndef RESULTS_VALUECACHE_H
#define RESULTS_VALUECACHE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace DATAIO {

/*! The values of the time points of a result file that have been read so
    far. Entry t is empty until its values are stored; stored values stay
    (at the same address) until clear().

    Values live in large blocks that hold the values of many time points
    back to back (after the first one from ZBL::large_block), so reading a
    time point allocates nothing of its own; the
    table of entries is made when the first value is stored, so a result
    whose values are never asked for one by one costs no memory here.
*/
class ValueCache {
public:
    ValueCache() = default;
    ~ValueCache() { clear(); }
    ValueCache(const ValueCache &) = delete;
    ValueCache & operator=(const ValueCache &) = delete;

    /*! The values of one time point: empty, or nValues doubles. */
    class Entry {
    public:
        Entry(const double * p, std::uint32_t n) : m_data(p), m_size(p != nullptr ? n : 0) {}
        bool empty() const { return m_data == nullptr; }
        std::size_t size() const { return m_size; }
        const double * data() const { return m_data; }
        double operator[](std::size_t i) const { return m_data[i]; }
        const double * begin() const { return m_data; }
        const double * end() const { return m_data + m_size; }
    private:
        const double *  m_data;
        std::size_t     m_size;
    };

    /*! Number of time points. */
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    Entry operator[](std::size_t t) const {
        return Entry(m_entries.empty() ? nullptr : m_entries[t], m_nValues);
    }
    /*! The values of time point \a t, or null while they are not held. */
    const double * at(std::size_t t) const { return m_entries.empty() ? nullptr : m_entries[t]; }

    /*! No time points, no values. */
    void clear();
    /*! \a count time points of \a nValues values each; the values held for
        the first of them stay. */
    void resize(std::size_t count, std::uint32_t nValues);
    /*! One more time point, without values. */
    void addTimePoint() {
        ++m_count;
        if (!m_entries.empty())
            m_entries.push_back(nullptr);
    }

    /*! Room for \a n doubles that stays valid until clear(). */
    double * allocate(std::size_t n);
    /*! Gives back the last allocate(\a n) that returned \a p, when nothing
        was allocated since. */
    void unallocate(double * p, std::size_t n) {
        if (p + n == m_next) {
            m_next = p;
            m_blockFree += n;
        }
    }
    /*! Time point \a t holds the nValues doubles at \a values (storage from allocate()). */
    void set(std::size_t t, const double * values);

private:
    std::size_t                                 m_count = 0;
    std::uint32_t                               m_nValues = 0;
    std::vector<const double *>                 m_entries;
    /// a block and its size in doubles
    struct Block {
        double *        data;
        std::size_t     size;
    };
    std::vector<Block>                          m_blocks;
    std::size_t                                 m_blockFree = 0;    ///< unused doubles at the end of the last block
    double *                                    m_next = nullptr;   ///< first of them
};

} // namespace DATAIO

#endif // RESULTS_VALUECACHE_H
