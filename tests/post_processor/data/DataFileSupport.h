/*
 * Fills two, three and four dimensional data sets with small known values and a complete head,
 * ready to be written or compared by file tests. Each fill function sets the sizes or vectors
 * first, then lets commonHead write the parameters shared by the kinds, and adds its own titles,
 * geometry and ranges. The larger two finish by selecting everything and computing the extremes,
 * which needs the values to be in place.
 */
#ifndef TESTS_POST_PROCESSOR_DATA_DATAFILESUPPORT_H
#define TESTS_POST_PROCESSOR_DATA_DATAFILESUPPORT_H

// Data sets with complete heads for the file tests.

#include <string>
#include <vector>

#include "base/Unit.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"

namespace data_files_test {

/// Parameters 1 to 9 of every head.
inline void commonHead(DimHeader & h, const std::string & presentation, const std::string & dimension) {
    // Presentation and dimension are the two entries that vary: "2D" with "D1X" for a series, "3D"
    // with "D1X" for a profile, "4D" with "D2" for a field.
    h.setParameter(DimHeader::FILE_TYPE, "Morvena 4 Output file", false);
    h.setParameter(DimHeader::PROJECT, "wall", false);
    h.setParameter(DimHeader::DIMENSION, dimension, false);
    h.setParameter(DimHeader::PRESENTATION, presentation, false);
    h.setParameter(DimHeader::DATA_TYPE, "SCALAR", false);
    h.setParameter(DimHeader::CUT_MODE, "AREA", false);
    h.setParameter(DimHeader::TIME_MODE, "NONE", false);
    h.setParameter(DimHeader::TIME_FORMAT, "s", false);
    h.setParameter(DimHeader::INTG_MODE, "SINGLE", false);
}

/// A time series in s and C.
inline void fillSeries(Dim2DOutp & s, const std::vector<double> & t, const std::vector<double> & v) {
    s.setFromVectors(t, v, ZBL::Unit("s"), ZBL::Unit("C"), false);
    commonHead(s.header(), "2D", "D1X");
    s.header().setParameter(DimHeader::X_TITLE, "Time in [s]", false);
    s.header().setParameter(DimHeader::Y_TITLE, "Temperature in [C]", false);
}

/// A profile over x (times) and y (locations), values row by row.
inline void fillProfile(Dim3DOutp & p, const std::vector<double> & x, const std::vector<double> & y,
                        const std::vector<DimValue> & values)
{
    // Sizing comes first, as the loops below write into existing places.
    p.resize(static_cast<std::uint32_t>(x.size()), static_cast<std::uint32_t>(y.size()));
    for (std::uint32_t i = 0; i < x.size(); ++i)
        p.xValues().set(i, x[i]);
    for (std::uint32_t j = 0; j < y.size(); ++j)
        p.yValues().set(j, y[j]);
    // The flat list runs through the locations of one time before the next time. With 2 times and
    // 3 locations, i = 1 and j = 2 read values[5]. The list must hold x.size() * y.size() entries,
    // since the index is not checked.
    for (std::uint32_t i = 0; i < x.size(); ++i)
        for (std::uint32_t j = 0; j < y.size(); ++j)
            p.values()[i].set(j, values[i * y.size() + j]);
    DimHeader & h = p.header();
    commonHead(h, "3D", "D1X");
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::X_TITLE, "Time in [s]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Z_TITLE, "Relative humidity in [%]", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::X_RANGE, "0 m -  1 m", false);
    p.selectAll();
    p.updateExtremes();
}

/// A field of nx x ny cells and the given times; value(k, i, j) = 100 k + 10 i + j.
inline void fillField(Dim4DOutp & f, std::uint32_t nx, std::uint32_t ny, const std::vector<double> & times) {
    f.resize(nx, ny, static_cast<std::uint32_t>(times.size()));
    // Columns lie at 0.05, 0.15, 0.25 and so on, the middles of cells 0.1 wide; rows lie at 0.25,
    // 0.5 and so on. The fixed range texts below, 0.3 m and 0.5 m, therefore fit a field of 3 x 2.
    for (std::uint32_t i = 0; i < nx; ++i)
        f.xValues().set(i, 0.05 + 0.1 * i);
    for (std::uint32_t j = 0; j < ny; ++j)
        f.yValues().set(j, 0.25 * (j + 1));
    for (std::uint32_t k = 0; k < times.size(); ++k) {
        f.timeValues().set(k, times[k]);
        // The value tells its own place: time 2, column 1, row 3 gives 213. This stays unique
        // while nx and ny are at most 10, so swapped indices show up in a comparison.
        for (std::uint32_t i = 0; i < nx; ++i)
            for (std::uint32_t j = 0; j < ny; ++j)
                f.values()[k][i].set(j, DimValue(100.0 * k + 10.0 * i + j));
    }
    DimHeader & h = f.header();
    commonHead(h, "4D", "D2");
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::T_TITLE, "Time in [s]", false);
    h.setParameter(DimHeader::X_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Z_TITLE, "Temperature in [C]", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::X_RANGE, "0 m -  0.3 m", false);
    h.setParameter(DimHeader::Y_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::Y_RANGE, "0 m -  0.5 m", false);
    f.selectAll();
    f.computeExtremes();
}

} // namespace data_files_test

#endif // TESTS_POST_PROCESSOR_DATA_DATAFILESUPPORT_H
