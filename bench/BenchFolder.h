#ifndef BENCH_BENCHFOLDER_H
#define BENCH_BENCHFOLDER_H

// A temporary folder of its own for the files of a benchmark; it also
// silences the default message handler, whose progress messages would
// dominate the timing.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/MessageHandlerRegistry.h"

struct BenchFolder {
    /*! Makes a fresh folder below the system's temporary folder, its name
        starting with \a prefix. */
    explicit BenchFolder(const std::string & prefix) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = tmpl;
        ZBL::MessageHandlerRegistry::instance().defaultHandler.consoleVerbosityLevel = 0;
        ZBL::MessageHandlerRegistry::instance().defaultHandler.logfileVerbosityLevel = 0;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder & operator=(const BenchFolder &) = delete;

    std::filesystem::path path;
};

#endif // BENCH_BENCHFOLDER_H
