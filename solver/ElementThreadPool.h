#ifndef MORVENA_SOLVER_ELEMENTTHREADPOOL_H
#define MORVENA_SOLVER_ELEMENTTHREADPOOL_H

/*  A small pool of threads that splits a loop over elements or sides into
    one contiguous chunk per thread.

    The pool is made once per run; forEach() allocates nothing, so that it can
    be used inside the right-hand side. Chunk k of n indices is
    [n·k/T, n·(k+1)/T) for T threads, and the calling thread works on chunk 0
    itself. A body must write only what belongs to the indices of its chunk:
    then the results do not depend on the number of threads.

    Exceptions: a body's exception is caught in the thread that ran it and
    kept; once every chunk has finished, forEach() rethrows the exception of
    the lowest chunk that had one (the others are dropped), in the calling
    thread. No exception leaves a worker thread.

    forEach() must be called from one thread at a time and not from inside a
    body. */

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace MORVENA_SOLVER_LIB {

class ElementThreadPool {
public:
    /*! A pool of \a threads threads in all (the calling one included; at
        least 1, which starts no thread). */
    explicit ElementThreadPool(unsigned int threads);
    /*! Stops and joins the threads. */
    ~ElementThreadPool();
    ElementThreadPool(const ElementThreadPool &) = delete;
    ElementThreadPool & operator=(const ElementThreadPool &) = delete;

    /*! The number of threads (the calling one included). */
    unsigned int threads() const { return m_threadCount; }

    /*! Calls \a body(begin, end) for the chunks of the indices [0, n), one
        chunk per thread, and returns when all are done; rethrows a body's
        exception as described above. */
    template <typename Body>
    void forEach(std::size_t n, Body & body) {
        run(n, [](void * b, std::size_t begin, std::size_t end) { (*static_cast<Body *>(b))(begin, end); }, &body);
    }

    typedef void (*Task)(void * context, std::size_t begin, std::size_t end);
    /*! forEach() with a plain function and its \a context. */
    void run(std::size_t n, Task task, void * context);

private:
    void workerLoop(unsigned int chunk);
    void runChunk(unsigned int chunk) noexcept;

    unsigned int                    m_threadCount;
    std::vector<std::thread>        m_workers;
    std::vector<std::exception_ptr> m_errors;       ///< Per chunk: the exception of its body.
    std::mutex                      m_mutex;
    std::condition_variable         m_start;        ///< A new loop (or the stop) for the workers.
    std::condition_variable         m_done;         ///< The last worker finished its chunk.
    std::uint64_t                   m_generation = 0;
    unsigned int                    m_pending = 0;  ///< Workers still busy with the current loop.
    bool                            m_stop = false;
    Task                            m_task = nullptr;
    void *                          m_context = nullptr;
    std::size_t                     m_count = 0;
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_ELEMENTTHREADPOOL_H
