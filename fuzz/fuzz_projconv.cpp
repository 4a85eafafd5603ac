// Fuzz target: an old project as the project converter reads it. The
// project of the converter's tests is copied into a fresh folder; the
// first byte chooses which of its six files (the index "old.qpj" and the
// five part files) the rest of the input replaces; then the converter
// runs over it as the main program calls it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "projconv/mor_remodo.h"

namespace {

const char * const Files[] = { "old.qpj", "init.txt", "mat.txt", "conditions.txt", "outp.txt", "disc.txt" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    const fuzz::Input input(data, size);
    const std::string folder = fuzz::freshFolder("project");
    for (const char * name : Files)
        std::filesystem::copy_file(std::string(MORVENA_FUZZ_PROJECT) + "/" + name, folder + "/" + name);
    fuzz::writeFile(folder + "/" + Files[input.selector % 6], input.rest);
    _convert_project(MORVENA_FUZZ_PROJCONV_DATA, (folder + "/old.qpj").c_str());
    return 0;
}
