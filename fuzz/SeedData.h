/*
 * Builds a fixed collection of sample data sets and stores byte strings as seed files. fillData
 * starts with two series made from range and wave, then derives further series from their ids, and
 * finally adds a profile and a field with cuts through them. Each derived set needs the id
 * returned for its source, so sources must be added first. The seed writers then save these sets,
 * putting a selector byte in front where a target expects one.
 */
#ifndef FUZZ_SEEDDATA_H
#define FUZZ_SEEDDATA_H

// The data sets of the start corpora and the writing of a seed file.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Parameter.h"
#include "base/UnitVector.h"
#include "fuzz/FuzzSupport.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/post_processor/data/DataFileSupport.h"

namespace fuzz {

/*! Writes \a bytes as seed \a name of \a target under \a root. */
inline void seed(const std::string & root, const std::string & target, const std::string & name,
                 const std::string & bytes) {
    std::filesystem::create_directories(root + "/" + target);
    writeFile(root + "/" + target + "/" + name, bytes);
}

// Uses the count constructor so that selector(0) is a string of one zero byte and not an empty
// one. Only values up to 255 fit in the byte.
inline std::string selector(unsigned k) {
    return std::string(1, static_cast<char>(k));
}

// Multiplies instead of summing the step, so rounding errors do not build up; range(24, 1) gives 0
// to 23.
inline std::vector<double> range(int n, double step) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i * step);
    return v;
}

// Repeats every seven values between mean - 3 and mean + 3: for a mean of 20 it runs 17, 18, up to
// 23, then 17 again.
inline std::vector<double> wave(int n, double mean) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(mean + (i % 7) - 3.0);
    return v;
}

inline int series(kx_lib::DataManager & data, const char * timeUnit, const char * valueUnit, double mean) {
    const std::vector<double> t = range(24, 1), v = wave(24, mean);
    std::string error;
    return data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit(timeUnit)),
                              ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit(valueUnit)), "seed series", error);
}

/*! Time series, derived series of every kind the calculator makes, a
    profile with a cut and a field with cuts. */
inline void fillData(kx_lib::DataManager & data) {
    using morvena_data::Calculate::Operator;
    std::string error;
    const int t = series(data, "h", "C", 20);
    const int h = series(data, "h", "%", 70);
    data.addCalcFromDim2D(t, morvena_data::Calculate::Plus, 273.15, true, error);
    data.addCalcFromDim2D(t, morvena_data::Calculate::Mult, 2, false, error);
    data.addFromMultipleDim2D({ t, t }, { morvena_data::Calculate::Minus }, error);
    const ZBL::Parameter start("Start", 0, ZBL::Unit("h"));
    const ZBL::Parameter end("End", 20, ZBL::Unit("h"));
    const ZBL::Parameter step("Step", 1, ZBL::Unit("h"));
    data.addCalcTwo2D(t, h, start, end, step, 3, error);
    data.addCalcTwo2D(t, t, start, end, step, 6, error);
    data.addCalcOne2D(t, 2, 0.5, error);

    auto * profile = new Dim3DOutp(0, 0);
    std::vector<DimValue> values;
    // Twelve values fill three times by four positions, so this count must change with the lists
    // passed to fillProfile.
    for (int i = 0; i < 12; ++i)
        values.push_back(DimValue(50.0 + i));
    data_files_test::fillProfile(*profile, { 0, 3600, 7200 }, { 0.05, 0.15, 0.25, 0.35 }, values);
    const int p = data.add(profile);
    data.add2DFromDim3D(p, 1, 1);

    auto * field = new Dim4DOutp();
    data_files_test::fillField(*field, 3, 2, { 0, 3600 });
    const int f = data.add(field);
    data.addCutFromDim4D(f, 6, 1, 1);
    data.add3DCutFromDim4D(f, 5, 0);
}

} // namespace fuzz

#endif // FUZZ_SEEDDATA_H
