// Whole-process reading and writing of version-5 result files, to be timed
// from outside beside plain_io (the same bytes through read()/write() and one
// buffer), so that allocation and page-fault costs count as they do in use.
//
//   process_result_file write-binary FILE   make and write the 200 MB binary file
//   process_result_file write-text FILE     make and write the 50 MB text file
//   process_result_file make-binary         make the binary data set only (no file)
//   process_result_file make-text           make the text data set only (no file)
//   process_result_file read FILE           read a result file (text through a file handle)
//   process_result_file read-stream FILE    read a result file (text through a stream)

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "results/Morvena5OutputData.h"

#include "../ResultBenchData.h"

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace {

int usage() {
    std::fprintf(stderr, "usage: process_result_file write-binary|write-text FILE | make-binary|make-text "
                         "| read|read-stream FILE\n");
    return 2;
}

Morvena5OutputData dataSet(bool binary) {
    return binary ? bench::resultData(bench::BINARY_ELEMENTS, bench::BINARY_RECORDS, true)
                  : bench::resultData(bench::TEXT_ELEMENTS, bench::TEXT_RECORDS, false);
}

} // namespace

int main(int argc, char * argv[]) {
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    if (mode == "make-binary" || mode == "make-text") {
        Morvena5OutputData d = dataSet(mode == "make-binary");
        std::printf("%zu records\n", d.m_values.size());
        return 0;
    }
    if (argc < 3)
        return usage();
    const std::string file = argv[2];
    if (mode == "write-binary" || mode == "write-text") {
        const bool binary = (mode == "write-binary");
        Morvena5OutputData d = dataSet(binary);
        std::ofstream out(file, binary ? std::ios::binary | std::ios::out : std::ios::out);
        std::string err;
        if (!d.write(out, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        out.close();
        std::printf("%zu records written\n", d.m_values.size());
        return out ? 0 : 1;
    }
    if (mode == "read" || mode == "read-stream") {
        Morvena5OutputData d;
        std::string err;
        if (!d.read(file, false, err, true, nullptr, mode == "read")) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        std::printf("%zu records\n", d.m_values.size());
        return 0;
    }
    return usage();
}
