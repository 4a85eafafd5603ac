// Fuzz target: the text files of data sets as the post-processor opens
// them: the first byte chooses the form, a version-4 result (".dat", any
// kind), a version-4 climate file (".cli") or a version-5 climate file
// (".ccd"). A data set read is written in every file kind that takes it,
// and each file written is read again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "base/Path.h"
#include "fuzz/FuzzSupport.h"
#include "post_processor/data/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    static const char * const Extensions[] = { "dat", "cli", "ccd" };
    const fuzz::Input input(data, size);
    const std::string folder = fuzz::freshFolder("data");
    const std::string file = folder + "/in." + Extensions[input.selector % 3];
    fuzz::writeFile(file, input.rest);
    kx_lib::DataManager manager;
    try {
        std::string error;
        const int id = manager.addFile(ZBL::Path(file), ZBL::Path(), error);
        if (id <= 0)
            return 0;
        for (int kind = 1; kind <= 4; ++kind) {
            static const char * const Written[] = { "", "dat", "out", "cli", "ccd" };
            const std::string back = folder + "/back." + Written[kind];
            if (manager.writeData(id, ZBL::Path(back), error, kind))
                manager.addFile(ZBL::Path(back), ZBL::Path(), error);
        }
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
