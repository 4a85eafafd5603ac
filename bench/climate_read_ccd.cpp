// Reading hourly CCD climate data files of one and of ten years.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "climate/ClimateFiles.h"

namespace {

/*! An hourly temperature series of \a years years, written once per process
    as a CCD file in the temporary folder. Returns the file's path. */
std::string hourlyFile(int years) {
    // The process id and the number of years in the name keep concurrent runs, and the one-year
    // and ten-year files, apart.
    std::string path = (std::filesystem::temp_directory_path()
                        / ("morvena_bench_" + std::to_string(::getpid()) + "_" + std::to_string(years) + "a.ccd")).string();
    if (!std::filesystem::exists(path)) {
        // 8760 is 365 days of 24 hours, so ten years give 87,600 values and leap days do not
        // occur.
        std::size_t n = static_cast<std::size_t>(years) * 8760;
        std::vector<double> t(n), v(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Times mark the end of each hour: the first value stands at 3600 s, the last of one
            // year at 31,536,000 s.
            t[i] = 3600.0 * static_cast<double>(i + 1);
            double day = static_cast<double>(i) / 24.0;
            // The yearly wave runs from 0 at the start to 18 at mid-year; the daily one adds up to
            // 4 either way and peaks at 0.625 of a day, 15:00. For i = 0 this gives 0 - 2.83,
            // rounded to -2.8.
            v[i] = std::round((9.0 - 9.0 * std::cos(2 * M_PI * day / 365.0)
                               + 4.0 * std::cos(2 * M_PI * (day - 0.625))) * 10.0) / 10.0;
        }
        write_CCD(path, t, v, "TEMPER", "C", "Benchmark data: hourly temperature of a synthetic year");
    }
    return path;
}

void readCCD(benchmark::State & state, int years) {
    // The file is written before the timing loop, so its cost stays out of the result.
    std::string path = hourlyFile(years);
    std::int64_t bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::vector<double> t, v;
    std::string quantity, unit, comment, err;
    for (auto _ : state) {
        comment.clear();
        if (!read_CCD(path, t, v, quantity, unit, comment, err))
            state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // t still holds what the last pass read, so this counts data values, 8760 for one year, and
    // not the header lines of the file.
    state.counters["lines"] = static_cast<double>(t.size());
    std::filesystem::remove(path);
}

void BM_ReadCCD_OneYear(benchmark::State & state) { readCCD(state, 1); }
void BM_ReadCCD_TenYears(benchmark::State & state) { readCCD(state, 10); }

} // namespace

BENCHMARK(BM_ReadCCD_OneYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCCD_TenYears)->Unit(benchmark::kMillisecond);
