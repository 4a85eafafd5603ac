#ifndef POST_PROCESSOR_DATA_BUFFER_H
#define POST_PROCESSOR_DATA_BUFFER_H

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "base/LargeBlock.h"
#include "base/SharedValueBlock.h"

/*! The fixed-capacity storage of a value vector: an owned array whose
    capacity is chosen at construction. For a requested size n the capacity
    is floor(1.5 n) when n > 1, and 2 otherwise, so that appending has room
    to grow. All elements start default-constructed.

    Memory is taken only for what is used: a buffer made for n elements
    holds exactly n of them, and the rest of its capacity is allocated when
    the first element beyond n is asked for (allocateAll()). Vectors read
    from files therefore cost their values and nothing more; large arrays
    come from ZBL::large_block. When an allocation fails the failure
    propagates.
*/
template <typename T>
class Buffer {
    static_assert(std::is_trivially_destructible<T>::value, "elements are released without destructors");
public:
    /*! The capacity a buffer made for \a n elements gets. */
    static std::uint32_t capacityFor(std::uint32_t n) {
        return n > 1 ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * 3) / 2) : 2;
    }

    /*! Capacity for \a n elements; \a n of them allocated, or the whole
        capacity with \a whole. */
    explicit Buffer(std::uint32_t n = 0, bool whole = false) :
        m_capacity(capacityFor(n))
    {
        const std::uint32_t count = whole ? capacityFor(n) : n;
        m_data = make(count);
        m_allocated = count;
    }
    /*! The \a n elements at \a data (constructed already) inside \a block,
        with the capacity of a buffer made for \a n. */
    Buffer(T * data, std::uint32_t n, SharedValueBlock * block) :
        m_data(data),
        m_capacity(capacityFor(n)),
        m_allocated(n),
        m_shared(block)
    {
        m_shared->retain();
    }
    ~Buffer() { releaseData(); }
    Buffer(const Buffer &) = delete;
    Buffer & operator=(const Buffer &) = delete;

    T * data() { return m_data; }
    const T * data() const { return m_data; }
    std::uint32_t capacity() const { return m_capacity; }
    /*! The elements that may be written: data()[0 .. allocated()-1]. */
    std::uint32_t allocated() const { return m_allocated; }

    /*! Allocates the whole capacity, keeping the first \a keep elements. */
    void allocateAll(std::uint32_t keep) {
        if (m_allocated >= m_capacity)
            return;
        T * whole = make(m_capacity);
        std::copy(m_data, m_data + std::min(keep, m_allocated), whole);
        releaseData();
        m_shared = nullptr;
        m_data = whole;
        m_allocated = m_capacity;
    }

    void swap(Buffer & other) {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_allocated, other.m_allocated);
        std::swap(m_shared, other.m_shared);
    }

private:
    void releaseData() {
        if (m_shared != nullptr)
            m_shared->release();
        else
            ZBL::large_block::release(m_data, bytesOf(m_allocated));
    }
    static std::size_t bytesOf(std::uint32_t n) { return static_cast<std::size_t>(n) * sizeof(T); }
    /*! \a n default-constructed elements (none: null). */
    static T * make(std::uint32_t n) {
        if (n == 0)
            return nullptr;
        T * p = static_cast<T *>(ZBL::large_block::allocate(bytesOf(n)));
        for (std::uint32_t i = 0; i < n; ++i)
            new (p + i) T();
        return p;
    }

    T *             m_data = nullptr;
    std::uint32_t   m_capacity = 0;
    std::uint32_t   m_allocated = 0;
    SharedValueBlock * m_shared = nullptr;    ///< the block m_data lies in; null: m_data is our own
};

#endif // POST_PROCESSOR_DATA_BUFFER_H
