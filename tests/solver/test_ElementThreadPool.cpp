// The pool of threads of the right-hand side: every index of a loop handled
// exactly once in contiguous chunks for any number of threads and indices,
// the chunks really spread over the threads, and a body's exception carried
// to the calling thread without stopping the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "solver/ElementThreadPool.h"

using MORVENA_SOLVER_LIB::ElementThreadPool;

namespace {

struct PoolChunk {
    std::size_t begin, end;
};

} // namespace

TEST(ElementThreadPoolLoop, everyIndexOnceInContiguousChunks) {
    for (unsigned int threads : {1u, 2u, 3u, 4u, 7u}) {
        ElementThreadPool pool(threads);
        EXPECT_EQ(threads, pool.threads());
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(1000)}) {
            std::vector<int> visits(n, 0);
            // one slot per chunk, written only by the thread of that chunk
            std::vector<PoolChunk> chunks(threads, PoolChunk{0, 0});
            auto body = [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i)
                    ++visits[i];
                // chunk k is [n·k/T, n·(k+1)/T)
                for (std::size_t k = 0; k < threads; ++k)
                    if (n * k / threads == begin && n * (k + 1) / threads == end)
                        chunks[k] = PoolChunk{begin, end};
            };
            pool.forEach(n, body);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(1, visits[i]) << threads << " threads, " << n << " indices, index " << i;
            std::size_t covered = 0;
            for (const PoolChunk & c : chunks)
                covered += c.end - c.begin;
            EXPECT_EQ(n, covered) << threads << " threads, " << n << " indices";
        }
    }
}

TEST(ElementThreadPoolLoop, chunksRunOnSeparateThreads) {
    ElementThreadPool pool(4);
    std::vector<std::thread::id> ids(4);
    auto body = [&](std::size_t begin, std::size_t) { ids[begin] = std::this_thread::get_id(); };
    pool.forEach(4, body);
    EXPECT_EQ(std::this_thread::get_id(), ids[0]);     // the caller works on chunk 0
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end()));
}

TEST(ElementThreadPoolLoop, exceptionOfTheLowestChunkReachesTheCallerAndThePoolGoesOn) {
    ElementThreadPool pool(3);
    // chunks [0,3), [3,6), [6,9): the second and third throw
    auto failing = [](std::size_t begin, std::size_t) {
        if (begin > 0)
            throw std::runtime_error("chunk from " + std::to_string(begin));
    };
    try {
        pool.forEach(9, failing);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error & e) {
        EXPECT_EQ(std::string("chunk from 3"), e.what());
    }
    // the caller's own chunk throws as well
    auto allFail = [](std::size_t begin, std::size_t) { throw std::runtime_error("chunk from " + std::to_string(begin)); };
    try {
        pool.forEach(9, allFail);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error & e) {
        EXPECT_EQ(std::string("chunk from 0"), e.what());
    }
    // a later loop runs normally, no exception left over
    std::vector<int> visits(9, 0);
    auto body = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ++visits[i];
    };
    EXPECT_NO_THROW(pool.forEach(9, body));
    EXPECT_EQ(9, std::count(visits.begin(), visits.end(), 1));
}
