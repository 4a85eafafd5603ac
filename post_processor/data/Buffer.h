#ifndef POST_PROCESSOR_DATA_BUFFER_H
#define POST_PROCESSOR_DATA_BUFFER_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

/*! The fixed-capacity storage of a value vector: an owned array whose
    capacity is chosen at construction. For a requested size n the capacity
    is floor(1.5 n) when n > 1, and 2 otherwise, so that appending has room
    to grow. All elements start default-constructed.

    Memory is taken only for what is used: a buffer made for n elements
    holds exactly n of them, and the rest of its capacity is allocated when
    the first element beyond n is asked for (allocateAll()). Vectors read
    from files therefore cost their values and nothing more. When an
    allocation fails the failure propagates.
*/
template <typename T>
class Buffer {
public:
    /*! The capacity a buffer made for \a n elements gets. */
    static std::uint32_t capacityFor(std::uint32_t n) {
        return n > 1 ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * 3) / 2) : 2;
    }

    /*! Capacity for \a n elements; \a n of them allocated, or the whole
        capacity with \a whole. */
    explicit Buffer(std::uint32_t n = 0, bool whole = false) :
        m_capacity(capacityFor(n)),
        m_allocated(whole ? capacityFor(n) : n)
    {
        if (m_allocated > 0)
            m_data.reset(new T[m_allocated]());
    }
    Buffer(const Buffer &) = delete;
    Buffer & operator=(const Buffer &) = delete;

    T * data() { return m_data.get(); }
    const T * data() const { return m_data.get(); }
    std::uint32_t capacity() const { return m_capacity; }
    /*! The elements that may be written: data()[0 .. allocated()-1]. */
    std::uint32_t allocated() const { return m_allocated; }

    /*! Allocates the whole capacity, keeping the first \a keep elements. */
    void allocateAll(std::uint32_t keep) {
        if (m_allocated >= m_capacity)
            return;
        std::unique_ptr<T[]> whole(new T[m_capacity]());
        std::copy(m_data.get(), m_data.get() + std::min(keep, m_allocated), whole.get());
        m_data.swap(whole);
        m_allocated = m_capacity;
    }

    void swap(Buffer & other) {
        m_data.swap(other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_allocated, other.m_allocated);
    }

private:
    std::unique_ptr<T[]>    m_data;
    std::uint32_t           m_capacity = 0;
    std::uint32_t           m_allocated = 0;
};

#endif // POST_PROCESSOR_DATA_BUFFER_H
