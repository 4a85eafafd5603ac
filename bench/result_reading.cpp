// Reading large result files into the post-processor, each reader path
// measured beside a plain read() of the same file in the same iteration.
//
// Files (written once per process, about 200 MB each, removed at exit):
// a binary version-6 field of 20 x 20 elements with its geometry, a binary
// version-6 series of one value per time point, a text version-6 series,
// a text version-6 field of 20 x 20 elements and profile of 20 elements,
// and a binary version-5 profile and series.
//
// Counters of every benchmark (all times are CPU times of this process, so
// that load on the machine distorts them as little as possible):
//   xRead     CPU time of the reader / CPU time of read() of the same file
//   MB/s      10^6 bytes of the file per CPU second of the reader
//   readMB/s  the same for read()
//   mem/B     peak resident memory added by the reader per byte of the file
//             (the peak is reset before each iteration; the largest value of
//             all iterations is kept)
//   xFresh    CPU time of taking fresh memory as large as the file into use
//             (mapping it and writing it once) / CPU time of read(): what a
//             reader that keeps the values pays for its memory alone. On
//             virtual machines page faults are expensive, and this is often
//             far more than the read itself.
//   xFreshHuge the same with the memory on huge pages (2 MiB, where the
//             system gives them): what the readers' large value blocks pay
//             (see ZBL::large_block).
//
// The counters above are of warm runs: the file is in the page cache (the
// plain read before the reader has just read it). Each iteration also runs
// the reader cold, after the file's pages were dropped from the page cache,
// so that it reads from the disk:
//   coldMB/s  10^6 bytes of the file per CPU second of the cold reader
//   xCold     CPU time of the cold reader / CPU time of the warm reader
//   coldMem/B peak resident memory added by the cold reader per byte
//
// With the environment variable MORVENA_BENCH_NO_HUGE_PAGES set to 1 the
// process runs without transparent huge pages (prctl PR_SET_THP_DISABLE),
// so that the gain of the readers' huge pages can be measured with the
// same program.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/BenchFolder.h"
#include "bench/BinaryResultHead.h"
#include "bench/ResultBenchData.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "results/DataIO.h"
#include "results/Morvena5OutputData.h"

namespace {

const std::size_t FILE_BYTES = 200u * 1000u * 1000u;
const int FIELD_SIDE = 20;

double cpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

long long fileBytes(const std::string & path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

/// A number of kB from /proc/self/status ("VmRSS:", "VmHWM:").
long long statusKb(const char * key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0)
            return std::atoll(line.c_str() + n);
    return 0;
}

/// Peak resident memory of a stretch of code: start() returns what is
/// resident, peakAdded() what was added at the peak since.
struct PeakMemory {
    void start() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        base = statusKb("VmRSS:");
    }
    double peakAddedBytes() const { return 1024.0 * static_cast<double>(statusKb("VmHWM:") - base); }
    long long base = 0;
};

/// Reads the whole file with read() in blocks of 1 MiB; returns a byte sum
/// so that the read cannot be dropped.
unsigned plainRead(const std::string & path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    static std::vector<char> block(1u << 20);
    unsigned sum = 0;
    ssize_t n;
    while ((n = ::read(fd, block.data(), block.size())) > 0)
        sum += static_cast<unsigned char>(block[static_cast<std::size_t>(n) - 1]);
    ::close(fd);
    return sum;
}

/// Drops the pages of \a path from the page cache (written back first, so
/// that they can be dropped): the next read of the file is a cold one.
void dropFromPageCache(const std::string & path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

/// Maps \a bytes bytes of fresh memory and writes them once: on ordinary
/// pages, or with \a huge 2 MiB-aligned and asked for on huge pages.
void touchFreshMemory(std::size_t bytes, bool huge) {
    const std::size_t HUGE_PAGE = std::size_t(1) << 21;
    const std::size_t mapped = bytes + (huge ? HUGE_PAGE : 0);
    void * p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::runtime_error("mmap failed");
    char * start = static_cast<char *>(p);
    if (huge)
        start += (HUGE_PAGE - reinterpret_cast<std::uintptr_t>(p) % HUGE_PAGE) % HUGE_PAGE;
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
    ::madvise(start, bytes, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
    std::memset(start, 1, bytes);
    benchmark::DoNotOptimize(start);
    ::munmap(p, mapped);
}

/// The files, written on first use.
struct Files {
    Files() : folder("bench_result_reading") {
        const char * noHuge = std::getenv("MORVENA_BENCH_NO_HUGE_PAGES");
        if (noHuge != nullptr && std::string(noHuge) == "1" && ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0)
            throw std::runtime_error("cannot switch transparent huge pages off");
        field6 = writeField6();
        series6 = writeSeries6();
        text6 = writeText6();
        textField6 = writeText6Area("field.q6o", FIELD_SIDE * FIELD_SIDE);
        textProfile6 = writeText6Area("profile.q6o", FIELD_SIDE);
        profile5 = writeVersion5(100, "profile.out");
        series5 = writeVersion5(1, "series.out");
    }

    std::string file(const char * name) const { return (folder.path / name).string(); }

    /// A binary version-6 field of FIELD_SIDE x FIELD_SIDE elements, time in s.
    std::string writeField6() {
        std::ofstream geometry(file("bench.g6a"), std::ios::binary);
        geometry << "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n";
        for (int d = 0; d < 2; ++d) {
            for (int i = 0; i < FIELD_SIDE; ++i)
                geometry << "0.05 ";
            geometry << '\n';
        }
        geometry << "1\n\nTABLE  ELEMENT_GEOMETRY\n";
        for (int j = 0; j < FIELD_SIDE; ++j)
            for (int i = 0; i < FIELD_SIDE; ++i)
                geometry << j * FIELD_SIDE + i << " 0 0 " << i << ' ' << j << " 0\n";
        geometry.close();
        return writeBinary6("field.q6b", FIELD_SIDE * FIELD_SIDE, "bench.g6a");
    }

    std::string writeSeries6() { return writeBinary6("series.q6b", 1, "bench.g6a"); }

    std::string writeBinary6(const char * name, std::uint32_t count, const char * geometry) {
        const std::string path = file(name);
        const std::string h = bench::binaryResultHead(count, count > 1, geometry, "s");
        std::ofstream out(path, std::ios::binary);
        out.write(h.data(), static_cast<std::streamsize>(h.size()));
        const std::size_t recordDoubles = count + 1;
        const std::size_t records = FILE_BYTES / (recordDoubles * 8);
        const std::size_t perBlock = std::max<std::size_t>(1, (1u << 17) / recordDoubles);
        std::vector<double> block;
        for (std::size_t r = 0; r < records; r += perBlock) {
            const std::size_t n = std::min(perBlock, records - r);
            block.resize(n * recordDoubles);
            for (std::size_t q = 0; q < n; ++q) {
                block[q * recordDoubles] = 600.0 * static_cast<double>(r + q);
                for (std::size_t k = 1; k < recordDoubles; ++k)
                    block[q * recordDoubles + k] = 20.0 + 0.001 * static_cast<double>((r + q + k) % 1000);
            }
            out.write(reinterpret_cast<const char *>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
        if (!out)
            throw std::runtime_error("cannot write " + path);
        return path;
    }

    /// A text version-6 series (MEAN of 100 elements), time in h.
    std::string writeText6() {
        const std::string path = file("series.q6o");
        std::ofstream out(path, std::ios::binary);
        out << "Q6OAZIZ! 006.000\nTYPE        = FIELD\nPROJECT_FILE = /tmp/bench.qpj\nQUANTITY    = Temperature\n"
               "QUANTITY_KW = T\nSPACE_TYPE  = MEAN\nTIME_TYPE   = NONE\nTIME_UNIT   = h\nVALUE_UNIT  = C\n"
               "GEO_FILE    = bench.g6a\nGEO_FILE_HASH = 0\nSTART_YEAR  = 2020\nINDICES     = 0\n\n";
        std::string block;
        char line[64];
        std::size_t written = 0;
        for (long r = 0; written < FILE_BYTES; ++r) {
            const int n = std::snprintf(line, sizeof(line), "%ld\t%.6f\n", r, 20.0 + 0.000137 * static_cast<double>(r % 100000));
            block.append(line, static_cast<std::size_t>(n));
            if (block.size() > (1u << 20)) {
                out << block;
                written += block.size();
                block.clear();
            }
        }
        out << block;
        return path;
    }

    /// A text version-6 result of the first \a count elements of the
    /// geometry, time in h: the whole field, or the profile along its first row.
    std::string writeText6Area(const char * name, int count) {
        const std::string path = file(name);
        std::ofstream out(path, std::ios::binary);
        out << "Q6OAZIZ! 006.000\nTYPE        = FIELD\nPROJECT_FILE = /tmp/bench.qpj\nQUANTITY    = Temperature\n"
               "QUANTITY_KW = T\nSPACE_TYPE  = SINGLE\nTIME_TYPE   = NONE\nTIME_UNIT   = h\nVALUE_UNIT  = C\n"
               "GEO_FILE    = bench.g6a\nGEO_FILE_HASH = 0\nSTART_YEAR  = 2020\nINDICES     =";
        for (int k = 0; k < count; ++k)
            out << ' ' << k;
        out << "\n\n";
        std::string block;
        char item[32];
        std::size_t written = 0;
        for (long r = 0; written < FILE_BYTES; ++r) {
            block.append(item, static_cast<std::size_t>(std::snprintf(item, sizeof(item), "%ld", r)));
            for (int k = 0; k < count; ++k)
                block.append(item, static_cast<std::size_t>(std::snprintf(item, sizeof(item), "\t%.6f",
                                                                            20.0 + 0.001 * static_cast<double>((r + k) % 1000))));
            block += '\n';
            if (block.size() > (1u << 20)) {
                out << block;
                written += block.size();
                block.clear();
            }
        }
        out << block;
        if (!out)
            throw std::runtime_error("cannot write " + path);
        return path;
    }

    /// A binary version-5 result: a profile of \a elements elements in one
    /// row, or a series for one element.
    std::string writeVersion5(int elements, const char * name) {
        using namespace MORVENA5_OUTPUT_FILE_FILTERS;
        const std::string path = file(name);
        Morvena5OutputData d = bench::resultHeader(elements, true);
        if (elements == 1)
            d.m_spaceType = Morvena5OutputData::ST_MEAN;
        const std::size_t records = FILE_BYTES / (8u * static_cast<std::size_t>(elements + 1));
        d.m_timePoints.resize(records);
        d.m_values.reserve(records, static_cast<std::size_t>(elements));
        std::vector<double> record(static_cast<std::size_t>(elements));
        for (std::size_t r = 0; r < records; ++r) {
            d.m_timePoints[r] = static_cast<double>(r);
            for (int k = 0; k < elements; ++k)
                record[static_cast<std::size_t>(k)] = 20.0 + 0.001 * static_cast<double>((r + static_cast<std::size_t>(k)) % 1000);
            d.m_values.push_back(record);
        }
        std::ofstream out(path, std::ios::binary);
        std::string err;
        if (!d.write(out, err))
            throw std::runtime_error(err);
        return path;
    }

    BenchFolder folder;
    std::string field6, series6, text6, textField6, textProfile6, profile5, series5;
};

Files & files() {
    static Files f;
    return f;
}

/// Runs \a reader once: adds its CPU time to \a cpu and raises \a peak to
/// the resident memory it added at its peak. False when the reader failed.
template <typename Reader>
bool timedRead(Reader & reader, double & cpu, double & peak) {
    PeakMemory memory;
    memory.start();
    const double t0 = cpuSeconds();
    if (!reader())
        return false;
    cpu += cpuSeconds() - t0;
    peak = std::max(peak, memory.peakAddedBytes());
    return true;
}

/// Runs \a reader once per iteration beside a plain read() of \a path and
/// sets the counters.
template <typename Reader>
void measure(benchmark::State & state, const std::string & path, Reader reader) {
    const double bytes = static_cast<double>(fileBytes(path));
    double readerCpu = 0, readCpu = 0, freshCpu = 0, freshHugeCpu = 0, peak = 0;
    double coldCpu = 0, coldPeak = 0;
    unsigned sink = 0;
    for (auto _ : state) {
        double t0 = cpuSeconds();
        sink += plainRead(path);
        double t1 = cpuSeconds();
        readCpu += t1 - t0;
        t0 = cpuSeconds();
        touchFreshMemory(static_cast<std::size_t>(bytes), false);
        t1 = cpuSeconds();
        freshCpu += t1 - t0;
        t0 = cpuSeconds();
        touchFreshMemory(static_cast<std::size_t>(bytes), true);
        t1 = cpuSeconds();
        freshHugeCpu += t1 - t0;
        // the reader warm (the file was just read), then cold
        if (!timedRead(reader, readerCpu, peak)) {
            state.SkipWithError("the reader failed");
            return;
        }
        dropFromPageCache(path);
        if (!timedRead(reader, coldCpu, coldPeak)) {
            state.SkipWithError("the cold reader failed");
            return;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["xRead"] = readerCpu / readCpu;
    state.counters["MB/s"] = bytes * static_cast<double>(state.iterations()) / 1e6 / readerCpu;
    state.counters["readMB/s"] = bytes * static_cast<double>(state.iterations()) / 1e6 / readCpu;
    state.counters["mem/B"] = peak / bytes;
    state.counters["xFresh"] = freshCpu / readCpu;
    state.counters["xFreshHuge"] = freshHugeCpu / readCpu;
    state.counters["coldMB/s"] = bytes * static_cast<double>(state.iterations()) / 1e6 / coldCpu;
    state.counters["xCold"] = coldCpu / readerCpu;
    state.counters["coldMem/B"] = coldPeak / bytes;
}

/// Adds \a path to a fresh data manager; true when a data set of \a kind came out.
bool managerReads(const std::string & path, int kind) {
    kx_lib::DataManager manager;
    std::string text;
    const int id = manager.addFile(ZBL::Path(path), ZBL::Path(), text);
    const DimOutp * d = manager.data(id);
    if (d == nullptr || d->outputType() != kind) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), text.c_str());
        return false;
    }
    return true;
}

void BM_DataIO_Binary6_FieldDataEveryTime(benchmark::State & state) {
    const std::string path = files().field6;
    measure(state, path, [&] {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        double sum = 0;
        for (std::size_t t = 0; t < r.timePoints.size(); ++t)
            sum += r.data(t)[r.nValues - 1];
        benchmark::DoNotOptimize(sum);
        return !r.timePoints.empty();
    });
}

void BM_DataIO_Binary6_SeriesDataVector(benchmark::State & state) {
    const std::string path = files().series6;
    measure(state, path, [&] {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        return r.dataVector().size() == r.timePoints.size();
    });
}

void BM_DataIO_Text6_SeriesDataVector(benchmark::State & state) {
    const std::string path = files().text6;
    measure(state, path, [&] {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        return r.dataVector().size() == r.timePoints.size();
    });
}

void BM_Manager_Binary6_Field(benchmark::State & state) {
    const std::string path = files().field6;
    measure(state, path, [&] { return managerReads(path, 3); });
}

void BM_Manager_Binary6_Series(benchmark::State & state) {
    const std::string path = files().series6;
    measure(state, path, [&] { return managerReads(path, 1); });
}

void BM_Manager_Text6_Series(benchmark::State & state) {
    const std::string path = files().text6;
    measure(state, path, [&] { return managerReads(path, 1); });
}

void BM_Manager_Text6_Field(benchmark::State & state) {
    const std::string path = files().textField6;
    measure(state, path, [&] { return managerReads(path, 3); });
}

void BM_Manager_Text6_Profile(benchmark::State & state) {
    const std::string path = files().textProfile6;
    measure(state, path, [&] { return managerReads(path, 2); });
}

void BM_Manager_Binary5_Profile(benchmark::State & state) {
    const std::string path = files().profile5;
    measure(state, path, [&] { return managerReads(path, 2); });
}

void BM_Manager_Binary5_Series(benchmark::State & state) {
    const std::string path = files().series5;
    measure(state, path, [&] { return managerReads(path, 1); });
}

} // namespace

BENCHMARK(BM_DataIO_Binary6_FieldDataEveryTime)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DataIO_Binary6_SeriesDataVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DataIO_Text6_SeriesDataVector)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Binary6_Field)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Binary6_Series)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Text6_Series)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Text6_Field)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Text6_Profile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Binary5_Profile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Manager_Binary5_Series)->Unit(benchmark::kMillisecond)->Iterations(2);
