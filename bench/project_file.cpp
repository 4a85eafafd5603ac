// Reading and writing a project file with 10,000 assignments on a grid of
// 100 x 100 elements (the size of a detailed two-dimensional construction).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MorProject.h"

#include "bench/BenchFolder.h"
#include "bench/BenchGrid.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

// GRID * GRID must stay at or above ASSIGNMENTS if no element is to receive two assignments; at
// 100 x 100 and 10,000 each element gets exactly one.
const int GRID = 100;
const int ASSIGNMENTS = 10000;

/*! A project with a 100 x 100 grid and 10,000 assignments of materials,
    boundary conditions and outputs. */
MorProject largeProject() {
    MorProject p;
    p.comment = "Benchmark project with 10000 assignments";
    p.init.balanceEquations.set(MorInit::BE_ENERGY);
    p.init.balanceEquations.set(MorInit::BE_MOISTURE);
    bench::growingPlaneGrid(p, GRID);
    // A single z step of 1 m leaves the grid one layer deep, so the assignments vary only by
    // column and row.
    p.disc.zSteps = ZBL::UnitVector(ZBL::Unit("m"), 1);
    p.disc.zSteps.values[0] = 1;

    MorClimateCond outdoor;
    outdoor.type = MorClimateCond::TEMPER;
    outdoor.kind = MorClimateCond::CONSTANT;
    outdoor.name = "Outdoor";
    outdoor.para[MorClimateCond::CP_CONSTVALUE] = ZBL::Parameter("CONSTVALUE", 5, "C");
    p.conditions.climateConditions.push_back(outdoor);

    MorBoundaryCond bc;
    bc.type = MorBoundaryCond::HEATCOND;
    bc.kind = MorBoundaryCond::EXCHANGE;
    bc.name = "Outside";
    bc.para[MorBoundaryCond::EXCOEFF] = ZBL::Parameter("EXCOEFF", 25, "W/m2K");
    p.conditions.boundaryConditions.push_back(bc);

    for (int n = 0; n < ASSIGNMENTS; ++n) {
        // Walks the grid row by row: n = 257 gives column 57, row 2, and 257 % 3 = 2 makes it an
        // output. The modulo on the row only takes effect beyond 10,000 assignments, where it
        // wraps back to row 0 instead of leaving the grid.
        const int col = n % GRID;
        const int row = (n / GRID) % GRID;
        MorSelection s;
        switch (n % 3) {
            case 0 :
                s = MorSelection(MorSelection::MATERIAL);
                s.name = (n % 2) ? "Brick" : "Lime plaster";
                break;
            case 1 :
                s = MorSelection(MorSelection::BOUNDARYCOND);
                // Name and condition type repeat those of the boundary condition added above;
                // change them together.
                s.name = "Outside";
                s.conditionType = "HEATCOND";
                s.location.set(MorSelection::LEFT);
                break;
            default :
                s = MorSelection(MorSelection::FIELDOUTPUT);
                s.name = "temperature.out";
                s.location.set(MorSelection::ELEMENT);
        }
        // Both corners are the same element, so the range covers one cell.
        s.range = ZBL::rectangle<int>(col, row, col, row);
        p.assignments.push_back(s);
    }
    return p;
}

void BM_ProjectWrite(benchmark::State & state) {
    BenchFolder folder("projbench");
    // Built before the loop, so that only write() is timed; each iteration writes to the same
    // path.
    MorProject p = largeProject();
    const ZBL::Path file((folder.path / "large.qpj").string());
    for (auto _ : state)
        p.write(file);
    state.SetItemsProcessed(state.iterations() * ASSIGNMENTS);
    // Taken after the loop, because file_size() throws while the file does not exist.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file.str()));
}
BENCHMARK(BM_ProjectWrite)->Unit(benchmark::kMillisecond);

void BM_ProjectRead(benchmark::State & state) {
    BenchFolder folder("projbench");
    const ZBL::Path file((folder.path / "large.qpj").string());
    // One write before timing starts; the iterations then read the same file.
    largeProject().write(file);
    for (auto _ : state) {
        // A fresh project per iteration keeps earlier assignments out of the result; its
        // construction and destruction count towards the time.
        MorProject q;
        std::string err;
        if (q.read(file, err) != 0) {
            state.SkipWithError(err.c_str());
            // SkipWithError() does not leave the loop body, hence the explicit break.
            break;
        }
        benchmark::DoNotOptimize(q.assignments.data());
    }
    state.SetItemsProcessed(state.iterations() * ASSIGNMENTS);
}
BENCHMARK(BM_ProjectRead)->Unit(benchmark::kMillisecond);

} // namespace
