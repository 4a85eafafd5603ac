// Writes the start corpora of the fuzz targets but fuzz_chart_file (see
// MakeChartSeeds.cpp) into <folder>/<target>/: the files and records the
// tests use, made by the program's own writers (data sets, result files)
// or copied from the test fixtures and the shipped examples (climate
// files, the old project).
//
//   morvena_fuzz_seeds <folder>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Path.h"
#include "fuzz/SeedData.h"
#include "post_processor/data/DataManager.h"
#include "tests/resultconv/ConverterTestSupport.h"

namespace fs = std::filesystem;
using fuzz::selector;
using resultconv_test::Morvena5OutputData;

namespace {

// Set once by main before any of the seed functions runs, since the seed helper below takes its
// root folder from here.
std::string g_root;

void seed(const std::string & target, const std::string & name, const std::string & bytes) {
    fuzz::seed(g_root, target, name, bytes);
}

/*! The version-5 records of the converter's tests: a time series, a
    profile, a field and a flux output. */
std::vector<std::pair<std::string, Morvena5OutputData>> resultRecords() {
    const int FIELD = Morvena5OutputData::OT_FIELD;
    const int FLUX = Morvena5OutputData::OT_FLUX;
    return {
        { "series", resultconv_test::makeRecord(FIELD, 3, 1, { 1 }, { 0, 1, 2 }) },
        { "profile", resultconv_test::makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }) },
        { "field", resultconv_test::makeRecord(FIELD, 3, 2, { 0, 1, 2, 3, 4, 5 }, { 0, 1 }) },
        { "flux", resultconv_test::makeRecord(FLUX, 2, 2, { 0, 1, 2, 3 }, { 0, 1 }, "Heat flux") },
    };
}

// The test writer only writes to a path, so the record goes through a scratch file. Each call uses
// the same path, so the bytes are read back before the next record is written.
std::string resultFile(const Morvena5OutputData & record, bool binary) {
    const std::string path = fuzz::scratchFolder() + "/seed.out";
    resultconv_test::writeResult(record, path, binary);
    return fuzz::readFile(path);
}

/// A version-6 text result over cells 3 and 1 of a column of five cells,
/// and its geometry "g.q6g".
std::string columnGeometry() {
    // The third line of the grid table holds five widths of 0.1, and the loop adds one element
    // line for each of those cells, numbered from 0: the cell with n = 3 gets "3 0 0 0 3 0".
    std::string text = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1\n0.1 0.1 0.1 0.1 0.1\n1\n\n"
                       "TABLE  ELEMENT_GEOMETRY\n";
    for (int n = 0; n < 5; ++n)
        text += std::to_string(n) + " 0 0 0 " + std::to_string(n) + " 0\n";
    return text;
}

// Each data row is a time followed by two values, so indices must name two cells, as "3 1" does.
// GEO_FILE has to stay "g.q6g", the name under which the result_files target stores the geometry
// half of its input.
std::string columnResult(const std::string & space, const std::string & indices) {
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY =  Temperature \nSPACE_TYPE = " + space +
           "\nTIME_TYPE = MEAN\nTIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = g.q6g\nPROJECT_FILE = /p/wall.qpj\n"
           "INDICES = " + indices + "\n\n0 30 10\n1 31 11\n";
}

void dataBufferSeeds() {
    kx_lib::DataManager data;
    fuzz::fillData(data);
    int n = 0;
    // The names count upwards from set0 and do not use the ids. No selector byte goes in front,
    // because the data_buffer target hands its whole input to addFromBuffer.
    for (int id : data.dataIds()) {
        std::ostringstream form(std::ios::binary);
        data.data(id)->serialize(form);
        seed("data_buffer", "set" + std::to_string(n++), form.str());
    }
}

void resultFileSeeds() {
    for (const auto & r : resultRecords()) {
        // Four records in two encodings give eight seeds for each of the two targets. Only
        // result_files gets a leading byte, where an even value means a ".out" file; resultconv
        // writes its whole input to disk, so an extra byte there would damage the record.
        for (bool binary : { false, true }) {
            const std::string name = r.first + (binary ? "_binary" : "_text");
            const std::string bytes = resultFile(r.second, binary);
            seed("result_files", name, selector(0) + bytes);
            seed("resultconv", name, bytes);
        }
    }
    // An odd selector makes the target split the rest into result and geometry, which is why the
    // two texts are packed with joinTwo.
    seed("result_files", "q6_series", selector(1) + fuzz::joinTwo(columnResult("MEAN", "3 1"), columnGeometry()));
    seed("result_files", "q6_profile", selector(1) + fuzz::joinTwo(columnResult("SINGLE", "3 1"), columnGeometry()));
}

void dataFileSeeds() {
    kx_lib::DataManager data;
    fuzz::fillData(data);
    const std::string folder = fuzz::freshFolder("seeds");
    int n = 0;
    // The last argument of writeData picks the file kind (1 dat, 3 cli, 4 ccd), while the selector
    // is the index into the target's own extension list (0, 1, 2). A kind that refuses the data
    // set just yields no seed. The counter still advances, so dat4, cli4 and ccd4 come from the
    // same data set.
    for (int id : data.dataIds()) {
        std::string error;
        const std::string dat = folder + "/s.dat";
        if (data.writeData(id, ZBL::Path(dat), error, 1))
            seed("data_files", "dat" + std::to_string(n), selector(0) + fuzz::readFile(dat));
        const std::string cli = folder + "/s.cli";
        if (data.writeData(id, ZBL::Path(cli), error, 3))
            seed("data_files", "cli" + std::to_string(n), selector(1) + fuzz::readFile(cli));
        const std::string ccd = folder + "/s.ccd";
        if (data.writeData(id, ZBL::Path(ccd), error, 4))
            seed("data_files", "ccd" + std::to_string(n), selector(2) + fuzz::readFile(ccd));
        ++n;
    }
    // the climate files of the shipped examples
    for (const auto & entry : fs::recursive_directory_iterator(std::string(MORVENA_SOURCE_DIR) + "/examples"))
        if (entry.is_regular_file() && entry.path().extension() == ".ccd")
            seed("data_files", "example_" + entry.path().stem().string(),
                 selector(2) + fuzz::readFile(entry.path().string()));
}

void projectSeeds() {
    // The order must match the file list in fuzz_projconv.cpp, because the selector is an index
    // into that list. For k = 2 the seed is byte 2 followed by mat.txt, and the target puts those
    // bytes back in place of mat.txt.
    const char * const files[] = { "old.qpj", "init.txt", "mat.txt", "conditions.txt", "outp.txt", "disc.txt" };
    for (unsigned k = 0; k < 6; ++k)
        seed("projconv", files[k], selector(k) + fuzz::readFile(std::string(MORVENA_FUZZ_PROJECT) + "/" + files[k]));
}

} // namespace

int main(int argc, char ** argv) {
    if (argc != 2) {
        std::cerr << "usage: morvena_fuzz_seeds <folder>\n";
        return 2;
    }
    g_root = argv[1];
    dataBufferSeeds();
    resultFileSeeds();
    dataFileSeeds();
    projectSeeds();
    // The count covers every regular file in a target's folder, including those left there by an
    // earlier run, as nothing here empties the folders.
    for (const auto & target : fs::directory_iterator(g_root)) {
        std::size_t count = 0;
        for (const auto & file : fs::directory_iterator(target.path()))
            count += file.is_regular_file() ? 1 : 0;
        std::cout << target.path().filename().string() << ": " << count << " seeds\n";
    }
    return 0;
}
