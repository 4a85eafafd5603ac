// Cost per value of the number text of result and climate files: formatting
// with a precision (ZBL::format_double) and reading plain decimal numbers
// (ZBL::parse_plain_decimal), on the values of the result-file benchmarks.

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "base/StringUtils.h"

#include "ResultBenchData.h"

namespace {

const std::size_t COUNT = 1u << 16;

std::vector<double> benchValues() {
    bench::ValueSequence sequence;
    std::vector<double> values(COUNT);
    for (double & v : values)
        v = sequence.next();
    return values;
}

/// The values as a result-file text line writes them: general notation with
/// \a precision digits, each in a field of 16 characters.
std::string benchText(int precision) {
    std::string text;
    char buf[64];
    for (double v : benchValues()) {
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
        text.append(buf, r.ptr);
        text.append(16 - static_cast<std::size_t>(r.ptr - buf), ' ');
    }
    return text;
}

/// Formats the benchmark values with \a format(buffer, end, value, precision).
template <typename Format>
void formatValues(benchmark::State & state, Format format) {
    const std::vector<double> values = benchValues();
    const int precision = static_cast<int>(state.range(0));
    char buf[128];
    for (auto _ : state) {
        for (double v : values) {
            const std::to_chars_result r = format(buf, buf + sizeof buf, v, precision);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_FormatGeneral(benchmark::State & state) {
    formatValues(state, [](char * b, char * e, double v, int precision) {
        return ZBL::format_double(b, e, v, std::chars_format::general, precision);
    });
}

void BM_FormatFixed(benchmark::State & state) {
    formatValues(state, [](char * b, char * e, double v, int precision) {
        return ZBL::format_double(b, e, v, std::chars_format::fixed, precision);
    });
}

void BM_ToCharsGeneral(benchmark::State & state) {
    formatValues(state, [](char * b, char * e, double v, int precision) {
        return std::to_chars(b, e, v, std::chars_format::general, precision);
    });
}

/// Reads the benchmark values as text of \a precision digits, each in a field
/// of 16 characters, with \a parse(text, end, value) at each field.
template <typename Parse>
void parseValues(benchmark::State & state, Parse parse) {
    const std::string text = benchText(static_cast<int>(state.range(0)));
    const char * const end = text.data() + text.size();
    for (auto _ : state) {
        double sum = 0;
        for (const char * p = text.data(); p < end; p += 16) {
            double v = 0;
            benchmark::DoNotOptimize(parse(p, end, v));
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * COUNT));
}

void BM_ParsePlainDecimal(benchmark::State & state) {
    parseValues(state, [](const char * p, const char * end, double & v) {
        const bool negative = (*p == '-');      // the readers take the sign
        return ZBL::parse_plain_decimal(p + negative, end, v);
    });
}

void BM_FromChars(benchmark::State & state) {
    parseValues(state, [](const char * p, const char * end, double & v) { return std::from_chars(p, end, v).ptr; });
}

} // namespace

BENCHMARK(BM_FormatGeneral)->Arg(6)->Arg(10)->Arg(15);
BENCHMARK(BM_FormatFixed)->Arg(3)->Arg(6);
BENCHMARK(BM_ToCharsGeneral)->Arg(6);
BENCHMARK(BM_ParsePlainDecimal)->Arg(6)->Arg(10);
BENCHMARK(BM_FromChars)->Arg(6);
