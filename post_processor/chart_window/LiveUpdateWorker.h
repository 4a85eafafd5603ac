#ifndef POST_PROCESSOR_CHART_WINDOW_LIVEUPDATEWORKER_H
#define POST_PROCESSOR_CHART_WINDOW_LIVEUPDATEWORKER_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Dim2DOutp;

/*! The worker of a chart window's live update: one joinable thread that
    reads data sets again into private copies, so that it never touches what
    the window shows.

    A pass works on the jobs the GUI thread supplied: each job carries a
    private copy of a data set (made on the GUI thread); the worker lets the
    copy's creator read its source again. The finished jobs go back through
    \a deliver, which must hand them to the GUI thread without waiting for
    it (a queued call); there the window swaps the new values in, refills
    the series and supplies the jobs of the next pass. Between passes the
    worker sleeps the interval.

    stop() asks the thread to end and joins it; it never waits for the GUI
    thread, so a GUI thread that stops the worker cannot deadlock with it.
    Jobs still held are destroyed by the thread that calls stop(). */
class LiveUpdateWorker {
public:
    struct Job {
        int                         dataId = -1;    ///< -1: a series without data set
        std::unique_ptr<Dim2DOutp>  copy;           ///< read again on the worker; null: the GUI thread updates
        bool                        result = false;
        std::string                 message;
    };
    using Jobs = std::vector<Job>;
    /*! Takes the finished jobs over (moves them out of the pointer). */
    using Deliver = std::function<void(std::shared_ptr<Jobs> & finished)>;

    /*! Starts the thread; its first pass waits for supply(). */
    LiveUpdateWorker(std::chrono::milliseconds interval, Deliver deliver);
    /*! stop(). */
    ~LiveUpdateWorker();
    LiveUpdateWorker(const LiveUpdateWorker &) = delete;
    LiveUpdateWorker & operator=(const LiveUpdateWorker &) = delete;

    /*! The jobs of the next pass (replacing ones not yet taken). */
    void supply(Jobs jobs);
    /*! Asks the thread to end after the job it works on, and joins it. */
    void stop();
    /*! Whether stop() was asked (any thread). */
    bool stopRequested() const;
    /*! Passes finished so far. */
    unsigned passes() const;

private:
    void run();

    const std::chrono::milliseconds m_interval;
    Deliver                         m_deliver;
    mutable std::mutex              m_mutex;
    std::condition_variable         m_wake;
    bool                            m_stop = false;
    bool                            m_supplied = false;
    Jobs                            m_jobs;     ///< supplied, or left by a pass that was stopped
    unsigned                        m_passes = 0;
    std::thread                     m_thread;
};

#endif // POST_PROCESSOR_CHART_WINDOW_LIVEUPDATEWORKER_H
