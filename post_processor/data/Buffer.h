#ifndef POST_PROCESSOR_DATA_BUFFER_H
#define POST_PROCESSOR_DATA_BUFFER_H

#include <cstdint>
#include <memory>
#include <utility>

/*! The fixed-capacity storage of a value vector: an owned array whose
    capacity is chosen at construction. For a requested size n the capacity
    is floor(1.5 n) when n > 1, and 2 otherwise, so that appending has room
    to grow. All elements start default-constructed. When the allocation
    fails the capacity is 0 and the failure propagates.
*/
template <typename T>
class Buffer {
public:
    /*! The capacity a buffer made for \a n elements gets. */
    static std::uint32_t capacityFor(std::uint32_t n) {
        return n > 1 ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * 3) / 2) : 2;
    }

    explicit Buffer(std::uint32_t n = 0) {
        const std::uint32_t cap = capacityFor(n);
        m_data.reset(new T[cap]());
        m_capacity = cap;
    }
    Buffer(const Buffer &) = delete;
    Buffer & operator=(const Buffer &) = delete;

    T * data() { return m_data.get(); }
    const T * data() const { return m_data.get(); }
    std::uint32_t capacity() const { return m_capacity; }

    void swap(Buffer & other) {
        m_data.swap(other.m_data);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    std::unique_ptr<T[]>    m_data;
    std::uint32_t           m_capacity = 0;
};

#endif // POST_PROCESSOR_DATA_BUFFER_H
