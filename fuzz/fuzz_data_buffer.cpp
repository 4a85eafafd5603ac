// Fuzz target: the binary form of one data set as the clipboard carries it
// (every kind with its creator), read by the data manager, then written
// again and read back.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "post_processor/data/DataManager.h"
#include "post_processor/data/DimOutp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    kx_lib::DataManager manager;
    try {
        std::istringstream in(std::string(reinterpret_cast<const char *>(data), size), std::ios::binary);
        const int id = manager.addFromBuffer(in, 0);
        if (id <= 0)
            return 0;
        DimOutp * d = manager.data(id);
        d->updateStatus();
        d->size();
        d->minValue();
        d->maxValue();
        std::ostringstream out(std::ios::binary);
        d->serialize(out);
        std::istringstream again(out.str(), std::ios::binary);
        manager.addFromBuffer(again, 0);
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
