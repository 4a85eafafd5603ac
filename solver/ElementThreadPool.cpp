#include "solver/ElementThreadPool.h"

#include <algorithm>

namespace MORVENA_SOLVER_LIB {

ElementThreadPool::ElementThreadPool(unsigned int threads) :
    m_threadCount(std::max(1u, threads)),
    m_errors(m_threadCount)
{
    m_workers.reserve(m_threadCount - 1);
    try {
        for (unsigned int k = 1; k < m_threadCount; ++k)
            m_workers.emplace_back(&ElementThreadPool::workerLoop, this, k);
    }
    catch (...) {
        // a thread that cannot be started: stop those that run, report
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_start.notify_all();
        for (std::thread & t : m_workers)
            t.join();
        throw;
    }
}


ElementThreadPool::~ElementThreadPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (std::thread & t : m_workers)
        t.join();
}


void ElementThreadPool::run(std::size_t n, Task task, void * context) {
    if (n == 0)
        return;
    if (m_threadCount == 1) {
        task(context, 0, n);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = task;
        m_context = context;
        m_count = n;
        m_pending = m_threadCount - 1;
        ++m_generation;
    }
    m_start.notify_all();
    runChunk(0);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this]() { return m_pending == 0; });
    }
    std::exception_ptr first;
    for (std::exception_ptr & e : m_errors) {
        if (e && !first)
            first = e;
        e = nullptr;
    }
    if (first)
        std::rethrow_exception(first);
}


void ElementThreadPool::runChunk(unsigned int chunk) noexcept {
    const std::size_t begin = m_count * chunk / m_threadCount;
    const std::size_t end = m_count * (chunk + 1) / m_threadCount;
    if (begin >= end)
        return;
    try {
        m_task(m_context, begin, end);
    }
    catch (...) {
        m_errors[chunk] = std::current_exception();
    }
}


void ElementThreadPool::workerLoop(unsigned int chunk) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_start.wait(lock, [&]() { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
        }
        runChunk(chunk);
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            last = --m_pending == 0;
        }
        if (last)
            m_done.notify_one();
    }
}

} // namespace MORVENA_SOLVER_LIB
