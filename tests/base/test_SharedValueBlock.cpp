/*
 * Checks the reference counting of SharedValueBlock for blocks that create() allocates and for
 * vectors that adopt() takes over. Both hand the caller one reference; retain() adds one, and the
 * release() of the last one ends the block, after which its data must not be read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "base/LargeBlock.h"
#include "base/SharedValueBlock.h"

TEST(SharedValueBlockOwnership, CreatedBlocksHoldTheirBytesUntilTheLastReference) {
    // below and above the size from which blocks are aligned to huge pages
    for (std::size_t bytes : { std::size_t(24), ZBL::large_block::LARGE_BYTES + 8 }) {
        SharedValueBlock * block = SharedValueBlock::create(bytes);
        ASSERT_NE(nullptr, block->data());
        if (bytes >= ZBL::large_block::LARGE_BYTES) {
            EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block->data()) % ZBL::large_block::HUGE_PAGE_BYTES)
                << bytes << " bytes start on a huge page";
        }
        // Filling the block and later reading its last byte shows that the full size is usable.
        std::memset(block->data(), 0x5a, bytes);
        block->retain();
        block->release();
        EXPECT_EQ(0x5a, static_cast<unsigned char *>(block->data())[bytes - 1]) << "one reference is left";
        block->release();
    }
}

TEST(SharedValueBlockOwnership, AdoptedVectorKeepsItsValuesWhereTheyLie) {
    std::vector<double> values = { 1.5, -2, 3e300 };
    // Reserving may move the values, so it has to come before their address is noted.
    values.reserve(10);
    const double * where = values.data();
    SharedValueBlock * block = SharedValueBlock::adopt(std::move(values));
    EXPECT_TRUE(values.empty()) << "the vector gives its storage up";
    ASSERT_EQ(where, block->data()) << "no copy";
    EXPECT_EQ(3e300, static_cast<const double *>(block->data())[2]);
    // the vector's storage is freed once, by the last of several users
    std::vector<std::thread> users;
    for (int k = 0; k < 4; ++k) {
        // Each thread's reference is taken before the thread starts and given back as its last
        // step, so after the joins only the first one remains.
        block->retain();
        users.emplace_back([block] {
            for (int i = 0; i < 1000; ++i) {
                block->retain();
                block->release();
            }
            block->release();
        });
    }
    for (std::thread & t : users)
        t.join();
    EXPECT_EQ(-2.0, static_cast<const double *>(block->data())[1]);
    block->release();

    SharedValueBlock * empty = SharedValueBlock::adopt(std::vector<double>());
    EXPECT_EQ(nullptr, empty->data());
    // A block without data still has to be released.
    empty->release();
}
