// Reading a binary version-6 result of 200 MB through DataIO: the header
// and time points, then the values of every time point. Two layouts: a
// field of 1000 elements per time point (data() for every time point) and a
// time series of one value per time point (dataVector()). The "MB/s"
// counter is in 10^6 bytes of the file per second of real time; reads come
// from the page cache (the file was just written). Target: 500 MB/s.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BinaryResultHead.h"
#include "results/DataIO.h"

namespace {

using bench::reportRate;

const std::size_t FILE_BYTES = 200u * 1000u * 1000u;

/// Writes a binary result of about FILE_BYTES bytes with \a valuesPerRecord
/// values per time point (SINGLE over that many elements, or MEAN for one).
std::string writeResult(std::uint32_t valuesPerRecord) {
    char tmpl[] = "/tmp/morvena_bench_v6_XXXXXX";
    const int fd = ::mkstemp(tmpl);
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    ::close(fd);
    const std::string path = tmpl;

    const bool single = valuesPerRecord > 1;
    const std::string h = bench::binaryResultHead(valuesPerRecord, single, "bench.g6b", "h");

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    const std::size_t recordDoubles = valuesPerRecord + 1;
    const std::size_t records = FILE_BYTES / (recordDoubles * 8);
    // records are written in blocks of about 1 MB
    const std::size_t perBlock = std::max<std::size_t>(1, (1u << 17) / recordDoubles);
    std::vector<double> block;
    for (std::size_t r = 0; r < records; r += perBlock) {
        const std::size_t n = std::min(perBlock, records - r);
        block.resize(n * recordDoubles);
        for (std::size_t q = 0; q < n; ++q) {
            block[q * recordDoubles] = static_cast<double>(r + q);
            for (std::size_t k = 1; k < recordDoubles; ++k)
                block[q * recordDoubles + k] = 20.0 + 0.001 * static_cast<double>((r + q + k) % 1000);
        }
        out.write(reinterpret_cast<const char *>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
    if (!out)
        throw std::runtime_error("cannot write the benchmark file");
    return path;
}

void BM_ReadFieldEveryTimePoint(benchmark::State & state) {
    const std::string path = writeResult(1000);
    double sum = 0;
    for (auto _ : state) {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        for (std::size_t t = 0; t < r.timePoints.size(); ++t)
            sum += r.data(t)[r.nValues - 1];
        benchmark::DoNotOptimize(sum);
    }
    reportRate(state, path);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadFieldEveryTimePoint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSeries(benchmark::State & state) {
    const std::string path = writeResult(1);
    double sum = 0;
    for (auto _ : state) {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        const std::vector<double> & v = r.dataVector();
        sum += v.back();
        benchmark::DoNotOptimize(sum);
    }
    reportRate(state, path);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadSeries)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
