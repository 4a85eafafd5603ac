#ifndef BENCH_BINARYRESULTHEAD_H
#define BENCH_BINARYRESULTHEAD_H

// The head of a binary version-6 field result as the benchmarks write it,
// and the "MB/s" counter of a benchmark that reads a file.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

/// Appends \a v little-endian.
inline void appendU32(std::string & s, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        s += static_cast<char>((v >> (8 * k)) & 0xFF);
}

/// Appends \a text behind its length.
inline void appendText(std::string & s, const std::string & text) {
    appendU32(s, static_cast<std::uint32_t>(text.size()));
    s += text;
}

/// The head of a binary version-6 field output of temperatures in C with
/// \a valuesPerRecord values per time point (SINGLE over that many elements,
/// numbered from 0, or MEAN), geometry \a geometryFile, time unit \a timeUnit;
/// its data offset field points behind it.
inline std::string binaryResultHead(std::uint32_t valuesPerRecord, bool single, const std::string & geometryFile,
                                    const std::string & timeUnit) {
    std::string h = "Q6OBZIZ!";
    appendU32(h, 6);
    appendU32(h, 0);
    const std::size_t offsetPos = h.size();
    appendU32(h, 0);
    appendU32(h, valuesPerRecord);
    appendU32(h, 0);                                  // FIELD
    appendText(h, "/tmp/bench.qpj");
    appendText(h, geometryFile);
    appendU32(h, 0);
    h.append(8, '\0');
    appendText(h, "Temperature");
    appendText(h, "T");
    appendU32(h, single ? 0 : 1);                     // SINGLE or MEAN
    appendU32(h, 0);
    appendText(h, "C");
    appendText(h, timeUnit);
    appendU32(h, 2020);
    appendU32(h, valuesPerRecord);
    for (std::uint32_t i = 0; i < valuesPerRecord; ++i)
        appendU32(h, i);
    const std::uint32_t offset = static_cast<std::uint32_t>(h.size());
    std::memcpy(&h[offsetPos], &offset, 4);
    return h;
}

/// Sets the counter "MB/s": 10^6 bytes of the file \a path per second of the
/// iterations of \a state.
inline void reportRate(benchmark::State & state, const std::string & path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double bytes = static_cast<double>(in.tellg());
    state.counters["MB/s"] = benchmark::Counter(bytes * static_cast<double>(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

} // namespace bench

#endif // BENCH_BINARYRESULTHEAD_H
