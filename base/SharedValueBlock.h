#ifndef BASE_SHAREDVALUEBLOCK_H
#define BASE_SHAREDVALUEBLOCK_H

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "base/LargeBlock.h"

/*! One block of memory that many value vectors share: the values of all
    rows of a matrix, or of all time steps of a field, taken at once instead
    of one allocation per row; or the values read from a result file, handed
    on to a data set without a copy. Each user of the block holds a
    reference; the block is freed when the last one lets go. The count is
    atomic, so users of one block may live on different threads.

    A block is either taken from ZBL::large_block (create()) or takes over
    the storage of a vector of values that a reader filled (adopt()), so
    that the values need not be copied to be shared.
*/
class SharedValueBlock {
public:
    /*! A block of \a bytes bytes (from ZBL::large_block) with one
        reference, the caller's. Throws std::bad_alloc. */
    static SharedValueBlock * create(std::size_t bytes) {
        void * data = ZBL::large_block::allocate(bytes);
        try {
            return new SharedValueBlock(data, bytes);
        }
        catch (...) {
            ZBL::large_block::release(data, bytes);
            throw;
        }
    }

    /*! The storage of \a values, taken over without a copy (\a values is
        empty afterwards), with one reference, the caller's. data() is where
        values.data() was; the block holds values.capacity() values. Throws
        std::bad_alloc, leaving \a values as it was. */
    static SharedValueBlock * adopt(std::vector<double> && values) {
        SharedValueBlock * block = new SharedValueBlock(nullptr, 0);
        block->m_adopted.swap(values);
        block->m_data = block->m_adopted.data();
        return block;
    }

    void * data() const { return m_data; }

    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    /*! Drops one reference; the last one frees the block. */
    void release() {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    SharedValueBlock(void * data, std::size_t bytes) : m_data(data), m_bytes(bytes) {}
    ~SharedValueBlock() {
        // an adopted vector frees its own storage
        if (m_adopted.capacity() == 0)
            ZBL::large_block::release(m_data, m_bytes);
    }
    SharedValueBlock(const SharedValueBlock &) = delete;
    SharedValueBlock & operator=(const SharedValueBlock &) = delete;

    void *                      m_data;
    std::size_t                 m_bytes;
    std::vector<double>         m_adopted;  ///< the storage taken over by adopt()
    std::atomic<std::size_t>    m_references{ 1 };
};

#endif // BASE_SHAREDVALUEBLOCK_H
