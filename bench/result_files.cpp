// Writing and reading version-5 result files: a 200 MB binary file and a
// 50 MB text file of a field output. The "MB/s" counter is in 10^6 bytes per
// second of real time; reads come from the page cache (the file was just
// written). Targets: binary read 500 MB/s, text read 50 MB/s.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "results/Morvena5OutputData.h"

#include "ResultBenchData.h"

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace {

/// The two files, written once per process and removed at exit.
struct BenchFiles {
    // Generates both data sets in memory, then writes them, so that either file is ready whichever
    // benchmark runs first.
    BenchFiles() {
        // The process id keeps benchmark processes running side by side from overwriting each
        // other's files.
        const std::string stem = "/tmp/morvena_bench_results_" + std::to_string(::getpid());
        binaryPath = stem + "_b.out";
        textPath = stem + "_t.out";
        // 200 MB binary: records of 100 values (808 bytes)
        binary = bench::resultData(bench::BINARY_ELEMENTS, bench::BINARY_RECORDS, true);
        // 50 MB text: lines of 20 values (about 334 bytes)
        text = bench::resultData(bench::TEXT_ELEMENTS, bench::TEXT_RECORDS, false);
        binaryBytes = writeFile(binary, binaryPath);
        textBytes = writeFile(text, textPath);
        std::fprintf(stderr, "binary file: %s (%lld bytes)\ntext file:   %s (%lld bytes)\n", binaryPath.c_str(),
                     binaryBytes, textPath.c_str(), textBytes);
    }
    ~BenchFiles() {
        std::remove(binaryPath.c_str());
        std::remove(textPath.c_str());
    }

    // Opening truncates the file, so a write benchmark replaces it with the same data and the
    // sizes recorded at construction still apply. A failed write throws with the writer's message.
    static long long writeFile(const Morvena5OutputData & d, const std::string & path) {
        std::ofstream out(path, d.m_binary ? std::ios::binary | std::ios::out : std::ios::out);
        std::string err;
        if (!d.write(out, err))
            throw std::runtime_error(err);
        // Closing flushes the stream buffer; without it stat() could report too small a size.
        out.close();
        struct stat st;
        // A failed stat() gives 0, which would show up as a rate of 0.
        return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    }

    std::string binaryPath, textPath;
    // Kept for the whole run: the write benchmarks use them as input, the read benchmarks compare
    // their value counts with them.
    Morvena5OutputData binary, text;
    long long binaryBytes = 0, textBytes = 0;
};

// The local static is built on the first call and destroyed at normal exit. Benchmarks call this
// before their timed loop, so creating the files is never measured.
BenchFiles & files() {
    static BenchFiles f;
    return f;
}

// The argument is the size of one file, processed once per iteration. kIsRate divides by the
// elapsed time: 10 iterations of 200,000,000 bytes in 4 s give 200 * 10 / 4 = 500 MB/s.
void setRate(benchmark::State & state, long long bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_WriteBinary200MB(benchmark::State & state) {
    BenchFiles & f = files();
    for (auto _ : state)
        BenchFiles::writeFile(f.binary, f.binaryPath);
    setRate(state, f.binaryBytes);
}

void BM_ReadBinary200MB(benchmark::State & state) {
    BenchFiles & f = files();
    for (auto _ : state) {
        Morvena5OutputData d;
        std::string err;
        // Success also requires the expected number of values, so an incomplete read is not
        // reported as a fast one. The last argument is the one readText() varies as cStyle.
        if (!d.read(f.binaryPath, false, err, true, nullptr, true) || d.m_values.size() != f.binary.m_values.size())
            state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(d.m_values.data());
    }
    setRate(state, f.binaryBytes);
}

void BM_WriteText50MB(benchmark::State & state) {
    BenchFiles & f = files();
    for (auto _ : state)
        BenchFiles::writeFile(f.text, f.textPath);
    setRate(state, f.textBytes);
}

// Common body of the two text read benchmarks; they differ only in cStyle, so their results
// compare the two ways of reading the same file.
void readText(benchmark::State & state, bool cStyle) {
    BenchFiles & f = files();
    for (auto _ : state) {
        Morvena5OutputData d;
        std::string err;
        if (!d.read(f.textPath, false, err, true, nullptr, cStyle) || d.m_values.size() != f.text.m_values.size())
            state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(d.m_values.data());
    }
    setRate(state, f.textBytes);
}

void BM_ReadText50MB_FileHandle(benchmark::State & state) {
    readText(state, true);
}

void BM_ReadText50MB_Stream(benchmark::State & state) {
    readText(state, false);
}

} // namespace

// Real time includes waiting for file input and output, which CPU time would leave out, and it is
// also the time the MB/s counter is divided by.
BENCHMARK(BM_WriteBinary200MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBinary200MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteText50MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadText50MB_FileHandle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadText50MB_Stream)->Unit(benchmark::kMillisecond)->UseRealTime();
