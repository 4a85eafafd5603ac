#ifndef BASE_LARGEBLOCK_H
#define BASE_LARGEBLOCK_H

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ZBL {

/*! Memory for large arrays of values (the values of result files and data
    sets). Blocks of at least LARGE_BYTES are aligned to 2 MiB and, where
    the system offers it, backed by huge pages: taking fresh memory into use
    page by page costs far more than filling it, and a huge page replaces
    512 page faults by one. Smaller blocks come from the ordinary heap.
    Blocks are freed with freeLargeBlock().
*/
namespace large_block {

const std::size_t HUGE_PAGE_BYTES = std::size_t(1) << 21;
const std::size_t LARGE_BYTES = std::size_t(4) << 20;

/*! \a bytes bytes of uninitialised memory; throws std::bad_alloc. */
inline void * allocate(std::size_t bytes) {
    if (bytes < LARGE_BYTES) {
        return ::operator new(bytes == 0 ? 1 : bytes);
    }
    const std::size_t rounded = (bytes + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
    void * p = std::aligned_alloc(HUGE_PAGE_BYTES, rounded);
    if (p == nullptr)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

/*! Asks for huge pages for the whole 2 MiB pages inside [\a p, \a p +
    \a bytes) of memory that is not in use yet (a vector's reserved room),
    where the range is large enough for it to matter. */
inline void adviseHugePages(void * p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (p == nullptr || bytes < LARGE_BYTES)
        return;
    const std::size_t begin = reinterpret_cast<std::size_t>(p);
    const std::size_t first = (begin + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
    const std::size_t last = (begin + bytes) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

/*! Frees a block of \a bytes bytes from allocate(\a bytes). */
inline void release(void * p, std::size_t bytes) {
    if (p == nullptr)
        return;
    if (bytes < LARGE_BYTES)
        ::operator delete(p);
    else
        std::free(p);
}

} // namespace large_block
} // namespace ZBL

#endif // BASE_LARGEBLOCK_H
