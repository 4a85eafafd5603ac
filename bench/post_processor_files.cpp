// Reading a 100 MB version-4 field file and filling a field from a 200 MB
// binary version-6 result with its geometry, in MB/s of the file read; the
// same version-6 result opened through the data manager: its header (kind
// and geometry, as the manager decides what to build) and the whole field.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchFolder.h"
#include "bench/BinaryResultHead.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/FileKinds.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "results/DataIO.h"

namespace {

using bench::reportRate;

// Decimal megabytes. The version-4 writer stops after the first block that reaches its size, the
// version-6 writer rounds down to whole records.
const std::size_t V4_BYTES = 100u * 1000u * 1000u;
const std::size_t V6_BYTES = 200u * 1000u * 1000u;

/// The head of a version-4 field file.
std::string fieldHead() {
    Dim4DOutp f;
    DimHeader & h = f.header();
    const char * const values[] = { "Morvena 4 Output file", "bench", "D2", "4D", "SCALAR", "AREA", "NONE", "s",
                                    "SINGLE" };
    // The index i - 1 relies on the parameters being numbered consecutively from 1 in the order of
    // the array; a parameter added in between needs its text here too.
    for (int i = DimHeader::FILE_TYPE; i <= DimHeader::INTG_MODE; ++i)
        h.setParameter(i, values[i - 1], false);
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::T_TITLE, "Time in [s]", false);
    h.setParameter(DimHeader::X_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Z_TITLE, "Temperature in [C]", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::X_RANGE, "0 m -  1 m", false);
    h.setParameter(DimHeader::Y_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::Y_RANGE, "0 m -  1 m", false);
    std::ostringstream out;
    h.write(out);
    return out.str();
}

/// A version-4 field of 50 x 20 cells with as many time steps as fill 100 MB.
std::string writeV4Field(const BenchFolder & folder) {
    const std::string path = (folder.path / "field.dat").string();
    std::ofstream out(path, std::ios::binary);
    const int nx = 50, ny = 20;
    out << fieldHead() << "\nNumXKoo=\t" << nx << "\nNumYKoo=\t" << ny << "\n\n";
    std::string block;
    char number[32];
    std::size_t written = 0;
    // Only the blocks count towards the size, not the head; the last block is always written
    // whole.
    for (long step = 0; written < V4_BYTES; ++step) {
        block.clear();
        // A block opens with the time in seconds and the x coordinates; each following line holds
        // a y coordinate and its 50 values.
        std::snprintf(number, sizeof(number), "%ld ", step * 3600);
        block += number;
        for (int i = 0; i < nx; ++i) {
            // Cell centres of 50 cells on 1 m: 0.01, 0.03, up to 0.99. The 20 rows below are
            // centred likewise from 0.025 to 0.975.
            std::snprintf(number, sizeof(number), "%g ", 0.01 + 0.02 * i);
            block += number;
        }
        block += '\n';
        for (int j = 0; j < ny; ++j) {
            std::snprintf(number, sizeof(number), "%g ", 0.025 + 0.05 * j);
            block += number;
            for (int i = 0; i < nx; ++i) {
                // The remainder keeps values between 20 and 29.972 while they change with cell and
                // step: step 0, i = 1, j = 1 gives 20.02.
                std::snprintf(number, sizeof(number), "%.6g ", 20.0 + 0.001 * ((step + i * 7 + j * 13) % 9973));
                block += number;
            }
            block += '\n';
        }
        block += '\n';
        out << block;
        written += block.size();
    }
    // The stream's destructor flushes and closes the file on return, before the caller opens it
    // for reading.
    return path;
}

/// A binary version-6 result of 20 x 20 elements (200 MB) and its text geometry.
std::string writeV6Field(const BenchFolder & folder) {
    const int n = 20;
    std::ofstream geometry((folder.path / "bench.g6a").string(), std::ios::binary);
    geometry << "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n";
    // One line of widths per direction, 20 times 0.05 m, which makes a square of 1 m.
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < n; ++i)
            geometry << "0.05 ";
        geometry << '\n';
    }
    geometry << "1\n\nTABLE  ELEMENT_GEOMETRY\n";
    // Elements are numbered row by row from 0 to 399; i = 3, j = 2 is element 43.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            geometry << j * n + i << " 0 0 " << i << ' ' << j << " 0\n";
    geometry.close();

    const std::string path = (folder.path / "field.q6b").string();
    const std::uint32_t count = n * n;
    // The head names the geometry file without a folder, so this name must match the file written
    // above, which lies beside the result.
    const std::string h = bench::binaryResultHead(count, true, "bench.g6a", "s");
    std::ofstream out(path, std::ios::binary);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    // A record is the time and 400 values of 8 bytes, 3208 bytes in all, which gives 62,344
    // records, 448 bytes short of 200 MB without the head.
    const std::size_t records = V6_BYTES / ((count + 1) * 8);
    std::vector<double> record(count + 1);
    for (std::size_t r = 0; r < records; ++r) {
        // Slot 0 holds the time, in steps of 600 s, so the element values start at slot 1.
        record[0] = static_cast<double>(r) * 600.0;
        for (std::uint32_t k = 1; k <= count; ++k)
            record[k] = 20.0 + 0.001 * static_cast<double>((r + k) % 1000);
        out.write(reinterpret_cast<const char *>(record.data()), static_cast<std::streamsize>(record.size() * 8));
    }
    return path;
}

void BM_ReadVersion4Field(benchmark::State & state) {
    BenchFolder folder("bench_pp_v4");
    const std::string path = writeV4Field(folder);
    for (auto _ : state) {
        // A new field for each pass, so that none starts with the data of the one before; building
        // and destroying it is part of the time.
        Dim4DOutp field;
        if (field.readQ4(path, nullptr) != 0)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(field.timeCount());
    }
    reportRate(state, path);
}
// Real time includes waiting for the disk. The fixed count spares the trial runs that would
// otherwise find one, each of which would write the 100 MB file again.
BENCHMARK(BM_ReadVersion4Field)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_FillFieldFromVersion6(benchmark::State & state) {
    BenchFolder folder("bench_pp_v6");
    const std::string path = writeV6Field(folder);
    for (auto _ : state) {
        Dim4DOutp field;
        DATAIO::DataIO * io = new DATAIO::DataIO();
        io->read(path, true, nullptr);
        // Setting the creator only prepares the field; update() below does the filling, and
        // returns false with the reason in message when it fails.
        field.setCreator(morvena_data::createQ6FileCreator(&field, io, nullptr, ""));
        std::string message;
        if (!field.creator()->update(message, nullptr))
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(field.timeCount());
    }
    reportRate(state, path);
}
BENCHMARK(BM_FillFieldFromVersion6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ManagerVersion6Header(benchmark::State & state) {
    BenchFolder folder("bench_pp_manager_head");
    const std::string path = writeV6Field(folder);
    for (auto _ : state) {
        // The file holds a field over two space axes, for which 3 is the expected answer. No rate
        // is reported, because the file's size says little about a look at its header.
        if (outputDimension(path) != 3)
            state.SkipWithError("not a field");
    }
}
BENCHMARK(BM_ManagerVersion6Header)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManagerVersion6Field(benchmark::State & state) {
    BenchFolder folder("bench_pp_manager");
    const std::string path = writeV6Field(folder);
    for (auto _ : state) {
        // A new manager for each pass, so that the file is not already registered from the pass
        // before.
        kx_lib::DataManager manager;
        std::string text;
        const int id = manager.addFile(ZBL::Path(path), ZBL::Path(), text);
        // Success is judged by whether the id leads to a 4D data set; if it does not, the text
        // filled by addFile serves as the error message.
        if (manager.data4D(id) == nullptr)
            state.SkipWithError(text.c_str());
        benchmark::DoNotOptimize(id);
    }
    reportRate(state, path);
}
BENCHMARK(BM_ManagerVersion6Field)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
