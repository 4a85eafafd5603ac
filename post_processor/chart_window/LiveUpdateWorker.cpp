/*
 * Runs update passes on one thread, which shares the job list and two flags with its callers under
 * m_mutex. Jobs go in through supply(), are updated outside the lock and leave through m_deliver;
 * the thread then waits out the interval before it looks for new jobs. Jobs that are not handed
 * over return to m_jobs, where stop() collects them.
 */
#include "post_processor/chart_window/LiveUpdateWorker.h"

#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"

LiveUpdateWorker::LiveUpdateWorker(std::chrono::milliseconds interval, Deliver deliver)
    : m_interval(interval), m_deliver(std::move(deliver)) {
    // Started in the body, when the members that run() uses are initialised.
    m_thread = std::thread([this]() { run(); });
}

LiveUpdateWorker::~LiveUpdateWorker() {
    stop();
}

void LiveUpdateWorker::supply(Jobs jobs) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;     // the jobs go with this call's frame
        m_jobs = std::move(jobs);
        m_supplied = true;
    }
    m_wake.notify_all();
}

void LiveUpdateWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // A thread cannot join itself, so a stop() from within m_deliver only sets the flag.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    // Declared outside the locked block, so the jobs are destroyed after the mutex is released.
    Jobs left;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        left.swap(m_jobs);
    }
}

bool LiveUpdateWorker::stopRequested() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

unsigned LiveUpdateWorker::passes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passes;
}

void LiveUpdateWorker::run() {
    for (;;) {
        auto jobs = std::make_shared<Jobs>();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The flag is tested, not the list, so an empty supply still makes a pass.
            m_wake.wait(lock, [this]() { return m_stop || m_supplied; });
            if (m_stop)
                return;
            jobs->swap(m_jobs);
            m_supplied = false;
        }
        bool stopped = false;
        for (Job & job : *jobs) {
            if (stopRequested()) {
                stopped = true;
                break;
            }
            // Skipped jobs stay in the list and are delivered with their result unchanged.
            if (!job.copy || job.copy->creator() == nullptr)
                continue;
            try {
                job.result = job.copy->creator()->update(job.message, nullptr);
            }
            catch (std::exception & e) {
                job.result = false;
                job.message = e.what();
            }
            catch (...) {
                job.result = false;
            }
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        if (stopped || m_stop) {
            // stop() destroys them on its own thread
            for (Job & job : *jobs)
                m_jobs.push_back(std::move(job));
            return;
        }
        ++m_passes;
        lock.unlock();
        try {
            // Called without the lock, because supply() and stop() take the same mutex.
            m_deliver(jobs);
        }
        catch (...) {
        }
        if (jobs) {
            // not taken over: keep them for stop()
            lock.lock();
            // m_supplied is not set here, so these jobs start no pass by themselves.
            for (Job & job : *jobs)
                m_jobs.push_back(std::move(job));
            lock.unlock();
            jobs.reset();
        }
        lock.lock();
        // Only m_stop ends this wait early; jobs supplied meanwhile wait for the interval to pass.
        m_wake.wait_for(lock, m_interval, [this]() { return m_stop; });
        if (m_stop)
            return;
    }
}
