// The result data sets of the result-file benchmarks: a field output of
// elements in one row with pseudo-random values, the same in every program.
#ifndef BENCH_RESULTBENCHDATA_H
#define BENCH_RESULTBENCHDATA_H

#include <cstddef>
#include <vector>

#include "results/Morvena5OutputData.h"

namespace bench {

/// Records of the 200 MB binary file: 100 values (808 bytes per record).
const int BINARY_ELEMENTS = 100;
const std::size_t BINARY_RECORDS = 200u * 1000u * 1000u / 808u;
/// Records of the 50 MB text file: 20 values (about 334 bytes per line).
const int TEXT_ELEMENTS = 20;
const std::size_t TEXT_RECORDS = 50u * 1000u * 1000u / 334u;

/// The pseudo-random value sequence of the records (-10 ... 30, 5 decimals).
struct ValueSequence {
    unsigned long long seed = 12345;
    double next() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return -10.0 + static_cast<double>((seed >> 33) % 4000000) / 100000.0;
    }
};

/// The header of a field output of \a elements elements in one row (grid,
/// elements, material, units), without records.
inline MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData resultHeader(int elements, bool binary) {
    using namespace MORVENA5_OUTPUT_FILE_FILTERS;
    Morvena5OutputData d;
    d.m_binary = binary;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_projectFile = "/tmp/bench.qpj";
    d.m_quantity = "Temperature";
    d.m_spaceType = Morvena5OutputData::ST_SINGLE;
    d.m_timeType = Morvena5OutputData::TT_NONE;
    d.m_valueUnit = "C";
    d.m_timeUnit = "h";
    d.m_materials.push_back(MaterialDef(1, ZBL::Color(200, 100, 50, 255), "Brick"));
    d.m_grid.xWidths.assign(static_cast<std::size_t>(elements), 0.01);
    d.m_grid.yWidths = { 1 };
    d.m_grid.zWidths = { 1 };
    for (int i = 0; i < elements; ++i) {
        ElementGeometry e;
        e.number = i;
        e.x = 0.005 + 0.01 * i;
        e.y = 0.5;
        e.i = i;
        e.material = 1;
        d.m_elementGeometry.push_back(e);
        d.m_nums.push_back(i);
    }
    SidesGeometry s;
    s.vertical = true;
    d.m_sidesGeometry.push_back(s);
    return d;
}

/// A field output of \a elements elements in one row, with \a records output
/// times of varying values.
inline MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData resultData(int elements, std::size_t records, bool binary) {
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData d = resultHeader(elements, binary);
    d.m_timePoints.resize(records);
    d.m_values.reserve(records, static_cast<std::size_t>(elements));
    ValueSequence values;
    std::vector<double> v(static_cast<std::size_t>(elements));
    for (std::size_t r = 0; r < records; ++r) {
        d.m_timePoints[r] = static_cast<double>(r);
        for (double & x : v)
            x = values.next();
        d.m_values.push_back(v);
    }
    return d;
}

} // namespace bench

#endif // BENCH_RESULTBENCHDATA_H
