// The live-update worker: passes over private copies of time series read
// again from files that grow meanwhile, handed back to a consumer thread
// that swaps them in; stopping mid-pass and stopping with a hand-off not
// taken over end cleanly. Also built with ThreadSanitizer and
// AddressSanitizer (ctest -L tsan, -L asan).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "post_processor/chart_window/LiveUpdateWorker.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Jobs = LiveUpdateWorker::Jobs;

/*! Finished passes, handed from the worker to the test thread. */
class Mailbox {
public:
    // Moves the pointer out of the caller's reference, so the worker's own pointer is null after
    // the call, which marks the hand-off as taken over. The lock ends before the notify, so a
    // woken taker does not run straight into a held mutex.
    void post(std::shared_ptr<Jobs> & jobs) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(jobs));
        }
        m_ready.notify_all();
    }
    // Hands out one pass per call in the order of posting. The predicate covers both a pass posted
    // before the wait began and a spurious wake-up; after the time limit the result is null.
    std::shared_ptr<Jobs> take(std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_ready.wait_for(lock, wait, [this]() { return !m_queue.empty(); }))
            return nullptr;
        std::shared_ptr<Jobs> jobs = std::move(m_queue.front());
        m_queue.pop_front();
        return jobs;
    }

private:
    std::mutex                          m_mutex;
    std::condition_variable             m_ready;
    std::deque<std::shared_ptr<Jobs>>   m_queue;
};

// Adds tab-separated rows behind the existing ones: from 100 with count 2 gives "100 20" and "101
// 21". The stream closes on return, so the rows are in the file before a worker is told to read
// it.
void appendPoints(const std::string & path, double from, int count) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int i = 0; i < count; ++i)
        out << (from + i) << '\t' << (20.0 + i) << '\n';
}

class LiveUpdateWorkerTest : public ::testing::Test {
protected:
    LiveUpdateWorkerTest() : files(folder.str()) {
        path = folder.str() + "/grow.out";
        fs::copy_file(files.temperatureSeries, path);
        std::string error;
        id = manager.addFile(ZBL::Path(path), ZBL::Path(), error);
    }
    Dim2DOutp & series() { return *manager.data2D(id); }
    /*! A private copy of the series that reads what changed since. */
    std::unique_ptr<Dim2DOutp> copy() {
        // The copy takes over the file stamp of the series' creator; its next read is measured
        // against that state of the file. The reference casts throw if a creator is not a
        // FileCreatorBase.
        std::unique_ptr<Dim2DOutp> c(new Dim2DOutp(series()));
        dynamic_cast<morvena_data::FileCreatorBase &>(*c->creator())
            .takeStampOf(dynamic_cast<const morvena_data::FileCreatorBase &>(*series().creator()));
        return c;
    }
    Jobs jobs() {
        Jobs list(1);
        list[0].dataId = id;
        list[0].copy = copy();
        return list;
    }

    // The order of these members matters: files is built from folder.str(), and the constructor
    // body copies a file of files into the folder.
    test_support::TempFolder        folder{"live_update_worker"};
    test_support::ResultFileFixture files;
    std::string                     path;
    kx_lib::DataManager             manager;
    int                             id = -1;
};

TEST_F(LiveUpdateWorkerTest, PassesReadCopiesAgainAndTheConsumerSwapsThemIn) {
    ASSERT_GT(id, 0);
    const std::uint32_t before = series().size();
    Mailbox mailbox;
    // The lambda refers to the mailbox, which is declared first and so outlives the worker that
    // posts to it.
    LiveUpdateWorker worker(1ms, [&](std::shared_ptr<Jobs> & jobs) { mailbox.post(jobs); });
    double t = 100.0;
    for (int pass = 1; pass <= 3; ++pass) {
        // t is the next free x value: pass 1 writes 100 and 101 and leaves t at 102, so the last x
        // is t - 1 = 101.
        appendPoints(path, t, 2);
        t += 2;
        worker.supply(jobs());
        std::shared_ptr<Jobs> done = mailbox.take(10s);
        ASSERT_TRUE(done) << "pass " << pass;
        ASSERT_EQ(1u, done->size());
        Jobs & finished = *done;
        EXPECT_TRUE(finished[0].result) << finished[0].message;
        EXPECT_EQ(before + 2u * pass, finished[0].copy->size());
        EXPECT_EQ(before + 2u * (pass - 1), series().size());   // untouched by the worker
        // The swap has to come before the next round, since jobs() copies series() and the sizes
        // expected there build on this pass.
        series().takePointsOf(*finished[0].copy);
        EXPECT_EQ(before + 2u * pass, series().size());
        EXPECT_DOUBLE_EQ(t - 1, series().xValueAsDouble(series().size() - 1) );
    }
    EXPECT_EQ(3u, worker.passes());
}

TEST_F(LiveUpdateWorkerTest, StoppingMidPassOrWithAHandOffNotTakenEndsCleanly) {
    // nobody takes the passes over: stop must not wait for a consumer
    for (int round = 0; round < 20; ++round) {
        Mailbox mailbox;
        auto worker = std::make_unique<LiveUpdateWorker>(0ms, [&](std::shared_ptr<Jobs> & jobs) {
            if (round % 2 == 0)
                mailbox.post(jobs);   // taken: stays in the mailbox
        });
        appendPoints(path, 200.0 + round, 1);
        Jobs list = jobs();
        for (int i = 0; i < 3; ++i) {
            list.emplace_back();
            list.back().dataId = id;
            list.back().copy = copy();
        }
        worker->supply(std::move(list));
        if (round % 3 == 0)
            std::this_thread::sleep_for(1ms);
        worker->stop();
        EXPECT_TRUE(worker->stopRequested());
        worker->supply(jobs());   // after stop: dropped
        worker.reset();
    }
}

TEST_F(LiveUpdateWorkerTest, AFailedReadIsReportedInTheJob) {
    Mailbox mailbox;
    LiveUpdateWorker worker(1ms, [&](std::shared_ptr<Jobs> & jobs) { mailbox.post(jobs); });
    // The copy is made while the file still exists, so the removal hits the worker's read and not
    // the preparation.
    Jobs list = jobs();
    fs::remove(path);
    worker.supply(std::move(list));
    std::shared_ptr<Jobs> done = mailbox.take(10s);
    ASSERT_TRUE(done);
    EXPECT_FALSE((*done)[0].result);
    EXPECT_FALSE((*done)[0].message.empty());
}

} // namespace
