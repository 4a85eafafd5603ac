#ifndef POST_PROCESSOR_DATA_GROWINGVALUEBLOCK_H
#define POST_PROCESSOR_DATA_GROWINGVALUEBLOCK_H

#include <algorithm>
#include <cstddef>

#include "base/SharedValueBlock.h"
#include "post_processor/data/DimValue.h"

/*! Values of a data set in one block that grows while a file is read, then
    shared by the data set's vectors without a copy (the series of a time
    series, the rows of a profile, the time steps of a field). The block is
    sized from the reader's estimate of the values to come: room that is
    never written costs address space only. Entries beyond size are not
    constructed; the reader writes every entry it counts in size.
*/
struct GrowingValueBlock {
    GrowingValueBlock() = default;
    GrowingValueBlock(const GrowingValueBlock &) = delete;
    GrowingValueBlock & operator=(const GrowingValueBlock &) = delete;
    ~GrowingValueBlock() {
        if (block != nullptr)
            block->release();
    }

    /*! Room for \a needed values, \a expected of them when it is more; a
        block that is too small moves to one at least half as large again. */
    void makeRoom(std::size_t needed, std::size_t expected) {
        if (needed <= capacity)
            return;
        const std::size_t grown = std::max(std::max(needed, expected), capacity + capacity / 2);
        SharedValueBlock * fresh = SharedValueBlock::create(grown * sizeof(DimValue));
        DimValue * d = static_cast<DimValue *>(fresh->data());
        std::copy(data, data + size, d);
        if (block != nullptr)
            block->release();
        block = fresh;
        data = d;
        capacity = grown;
    }

    SharedValueBlock *  block = nullptr;    ///< holds data; null before the first makeRoom()
    DimValue *          data = nullptr;
    std::size_t         capacity = 0;       ///< values the block has room for
    std::size_t         size = 0;           ///< values written
};

#endif // POST_PROCESSOR_DATA_GROWINGVALUEBLOCK_H
