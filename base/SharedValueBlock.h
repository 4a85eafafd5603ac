#ifndef BASE_SHAREDVALUEBLOCK_H
#define BASE_SHAREDVALUEBLOCK_H

#include <atomic>
#include <cstddef>
#include <new>

#include "base/LargeBlock.h"

/*! One block of memory that many value vectors share: the values of all
    rows of a matrix, or of all time steps of a field, taken at once instead
    of one allocation per row; or the values read from a result file, handed
    on to a data set without a copy. Each user of the block holds a
    reference; the block is freed when the last one lets go. The count is
    atomic, so users of one block may live on different threads.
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

    void * data() const { return m_data; }

    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    /*! Drops one reference; the last one frees the block. */
    void release() {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    SharedValueBlock(void * data, std::size_t bytes) : m_data(data), m_bytes(bytes) {}
    ~SharedValueBlock() { ZBL::large_block::release(m_data, m_bytes); }
    SharedValueBlock(const SharedValueBlock &) = delete;
    SharedValueBlock & operator=(const SharedValueBlock &) = delete;

    void *                      m_data;
    std::size_t                 m_bytes;
    std::atomic<std::size_t>    m_references{ 1 };
};

#endif // BASE_SHAREDVALUEBLOCK_H
