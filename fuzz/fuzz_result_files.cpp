// Fuzz target: result files as the post-processor opens them. The first
// byte chooses the form: a version-5 result (".out", text or binary), or a
// version-6 result (".q6o") with its geometry file "g.q6g" (the rest split
// by a length in front: result, then geometry). A data set read is written
// back as a version-4 file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "base/Path.h"
#include "fuzz/FuzzSupport.h"
#include "post_processor/data/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    const fuzz::Input input(data, size);
    const std::string folder = fuzz::freshFolder("result");
    std::string file;
    if (input.selector % 2 == 0) {
        file = folder + "/r.out";
        fuzz::writeFile(file, input.rest);
    } else {
        std::string result, geometry;
        fuzz::splitTwo(input.rest, result, geometry);
        file = folder + "/r.q6o";
        fuzz::writeFile(file, result);
        fuzz::writeFile(folder + "/g.q6g", geometry);
    }
    kx_lib::DataManager manager;
    try {
        std::string error;
        const int id = manager.addFile(ZBL::Path(file), ZBL::Path(), error);
        if (id > 0)
            manager.writeData(id, ZBL::Path(folder + "/back.dat"), error, 1);
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
