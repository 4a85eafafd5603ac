// Reading speed of the block-wise text file reader on a 50 MB text file of
// result-file-like lines. Compare the bytes_per_second figure with
// `wc -l` on the file the benchmark writes (its path is printed once).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/FileReader.h"

namespace {

// Writes the test file once per process and removes it at exit.
class TestFile {
public:
    TestFile() {
        m_path = "/tmp/morvena_bench_file_reader_" + std::to_string(::getpid()) + ".txt";
        std::ofstream out(m_path, std::ios::binary);
        const std::size_t targetSize = 50u * 1024u * 1024u;
        std::string line;
        unsigned long long seed = 12345;
        for (unsigned long i = 0; m_size < targetSize; ++i) {
            // a time column and six values, as in a result file
            line = std::to_string(i * 3600);
            for (int c = 0; c < 6; ++c) {
                seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                line += '\t';
                line += std::to_string((seed >> 33) % 100000 / 1000.0);
            }
            line += '\n';
            out << line;
            m_size += line.size();
        }
        std::fprintf(stderr, "test file: %s (%zu bytes)\n", m_path.c_str(), m_size);
    }
    ~TestFile() { std::remove(m_path.c_str()); }
    const std::string & path() const { return m_path; }
    std::size_t size() const { return m_size; }

private:
    std::string m_path;
    std::size_t m_size = 0;
};

const TestFile & testFile() {
    static TestFile file;
    return file;
}

// Counts lines and their bytes, keeps nothing.
class CountingProcessor : public ZBL::AbstractFileReaderDataProcessor {
public:
    void processLine(const std::string & line) override {
        ++lines;
        bytes += line.size();
    }
    int lineCount() const override { return -1; }
    std::size_t lines = 0;
    std::size_t bytes = 0;
};

void BM_FileReaderReadAll(benchmark::State & state) {
    const TestFile & file = testFile();
    const ZBL::Path path(file.path());
    std::size_t lines = 0;
    for (auto _ : state) {
        CountingProcessor p;
        ZBL::FileReader::readAll(path, &p, std::vector<std::string>());
        lines = p.lines;
        benchmark::DoNotOptimize(p.bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FileReaderReadAll)->Unit(benchmark::kMillisecond);

// Reading all lines into a vector, as the result readers do.
void BM_FileReaderReadAllIntoVector(benchmark::State & state) {
    const TestFile & file = testFile();
    const ZBL::Path path(file.path());
    for (auto _ : state) {
        std::vector<std::string> lines;
        ZBL::FileReader::readAll(path, lines, std::vector<std::string>());
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_FileReaderReadAllIntoVector)->Unit(benchmark::kMillisecond);

} // namespace
