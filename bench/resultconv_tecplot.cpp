// The result converter on a 200 MB binary result file (a profile of 100
// elements, about 247,000 output times): its TecPlot general plot (every
// value) and its X-Y plot (first value per time), each read and written as
// the converter window does it. "MB/s" counts 10^6 bytes of the result file
// per second of real time; the file is read from the page cache.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "resultconv/ConverterDialogs.h"
#include "resultconv/ConverterModel.h"
#include "resultconv/ProgressView.h"

#include "ResultBenchData.h"

namespace {

class SilentDialogs : public RESULTCONV::ConverterDialogs {
public:
    void messageBox(BoxType, const std::string & text) override {
        if (text.find("Creating") != 0)
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    bool saveFileName(const SaveRequest &, std::string &) override { return false; }
    bool chooseFolder(const std::string &, std::string &) override { return false; }
};

class SilentProgress : public RESULTCONV::ProgressView {
public:
    bool isShown() const override { return false; }
    void showNonModal() override {}
    void showModal() override {}
    void clear() override {}
    void addLine(const std::string & line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
    void processEvents() override {}
};

/// The folder with the result file, made once per process and removed at exit.
struct BenchFolder {
    BenchFolder() {
        folder = "/tmp/morvena_bench_resultconv_" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        path = folder + "/profile.out";
        {
            const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData d =
                bench::resultData(bench::BINARY_ELEMENTS, bench::BINARY_RECORDS, true);
            std::ofstream out(path, std::ios::binary);
            std::string err;
            if (!d.write(out, err))
                throw std::runtime_error(err);
        }
        bytes = static_cast<long long>(std::filesystem::file_size(path));
        model.directoryChanged(folder);
        if (model.fileNames().size() != 1 || !model.createTecPlotDirectory())
            throw std::runtime_error("the benchmark's result file is not listed");
        std::fprintf(stderr, "result file: %s (%lld bytes)\n", path.c_str(), bytes);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    SilentDialogs dialogs;
    SilentProgress progress;
    RESULTCONV::ConverterModel model{ dialogs, progress, "/" };
    std::string folder, path;
    long long bytes = 0;
};

BenchFolder & files() {
    static BenchFolder f;
    return f;
}

void setRate(benchmark::State & state, long long bytes) {
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_GeneralPlot200MB(benchmark::State & state) {
    BenchFolder & f = files();
    for (auto _ : state)
        f.model.convertToGeneralPlot(f.path);
    setRate(state, f.bytes);
    state.counters["output MB"] =
        static_cast<double>(std::filesystem::file_size(f.folder + "/TecPlot/profile.dat")) / 1e6;
}

void BM_XYPlot200MB(benchmark::State & state) {
    BenchFolder & f = files();
    for (auto _ : state)
        f.model.convertToXYPlot(f.path);
    setRate(state, f.bytes);
}

} // namespace

BENCHMARK(BM_GeneralPlot200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_XYPlot200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
