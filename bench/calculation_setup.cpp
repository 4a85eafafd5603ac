// Setting up a 200 x 200 element two-dimensional project for a calculation:
// element numbering and geometry, sides with boundary and contact
// conditions, field and initial conditions and output ranges.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MorProject.h"
#include "solver/CalculationSetup.h"

#include "bench/BenchFolder.h"
#include "bench/BenchGrid.h"

using namespace MORVENA;

namespace {

// Columns and rows alike, so the grid has 200 x 200 = 40000 cells. The fixed cell ranges in
// largeProject() reach up to index 119, so a smaller grid needs those ranges changed too.
const int GRID = 200;

// Makes one assignment: the name of a material, condition or output file, applied to the cells
// from column c1, row r1 to column c2, row r2. Both corners belong to the range, counted from 0.
MorSelection selection(MorSelection::assignment_t type, const std::string & name, int c1, int r1, int c2, int r2,
                       std::initializer_list<MorSelection::location_t> locations = {})
{
    MorSelection s(type);
    s.name = name;
    s.range.set(c1, r1, c2, r2);
    // Each pass adds one side to the set, so several sides can be combined in one selection; with
    // the default empty list, location stays as the constructor left it.
    for (MorSelection::location_t l : locations)
        s.location.set(l);
    return s;
}

/*! A 200 x 200 grid of two materials with a boundary condition on every
    outer edge, a contact condition between the layers, an initial
    condition, a field condition and a field and a flux output. */
MorProject largeProject(const std::string & outputFolder) {
    MorProject p;
    // The widths grow from 1 mm to 200 mm and add up to 20.1 m; the heights are twice that, 40.2 m
    // in total.
    bench::growingPlaneGrid(p, GRID);
    for (const char * name : {"Brick", "Plaster"}) {
        MaterialDescription m;
        m.setName(name);
        p.materials.push_back(m);
    }
    // Each condition is filled in completely before push_back(), which stores a copy; a change
    // made to the local object afterwards would not reach the project.
    MorBoundaryCond bc;
    bc.name = "Outside";
    bc.type = MorBoundaryCond::HEATCOND;
    bc.kind = MorBoundaryCond::EXCHANGE;
    bc.para[MorBoundaryCond::EXCOEFF] = ZBL::Parameter("EXCOEFF", 25, "W/m2K");
    p.conditions.boundaryConditions.push_back(bc);
    MorContactCond kc;
    kc.name = "Joint";
    kc.condition = MorContactCond::ADDITIONAL_RESISTANCE;
    kc.para[MorContactCond::CP_HEATCONDRES] = ZBL::Parameter("HEATCONDRES", 0.01, "m2K/W");
    p.conditions.contactConditions.push_back(kc);
    MorInitialCond ic;
    ic.name = "Start";
    p.conditions.initialConditions.push_back(ic);
    MorFieldCond fc;
    fc.name = "Heating";
    fc.type = MorFieldCond::ENESOURCE;
    p.conditions.fieldConditions.push_back(fc);

    // Outputs are tied together by name: a file refers to its format through formatName ("T" or
    // "q") and to its time grid through gridName ("hourly"). These texts must match the names set
    // on the grid and the formats, so rename them together.
    MorOutputGrid grid;
    grid.name = "hourly";
    p.outputs.grids.push_back(grid);
    MorOutputFormat field, flux;
    field.name = "T";
    field.type = MorOutputFormat::FIELD;
    flux.name = "q";
    flux.type = MorOutputFormat::FLUX;
    p.outputs.formats = {field, flux};
    MorOutputFile t, q;
    t.name = "t.out";
    t.formatName = "T";
    t.gridName = "hourly";
    q.name = "q.out";
    q.formatName = "q";
    q.gridName = "hourly";
    p.outputs.files = {t, q};
    p.outputs.outputFolder = ZBL::Path(outputFolder);

    // Ranges include their end, so the last index is 199, not 200.
    const int last = GRID - 1;
    // The material ranges overlap: Brick is assigned to the whole grid, then Plaster to columns 0
    // to 9, then VOID to a block of 20 x 20 = 400 cells in the Brick area. Keep this order, from
    // the general to the particular. VOID is not among the materials added above.
    p.assignments.push_back(selection(MorSelection::MATERIAL, "Brick", 0, 0, last, last));
    p.assignments.push_back(selection(MorSelection::MATERIAL, "Plaster", 0, 0, 9, last));
    p.assignments.push_back(selection(MorSelection::MATERIAL, "VOID", 100, 100, 119, 119));
    // The range is the whole grid, and the four locations select the sides on its outline.
    p.assignments.push_back(selection(MorSelection::BOUNDARYCOND, "Outside", 0, 0, last, last,
                                      {MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                       MorSelection::BOTTOM}));
    // Column 9 is the last one of Plaster, so its right side is the joint with Brick in column 10.
    // If the Plaster range changes, this column must move with it.
    p.assignments.push_back(selection(MorSelection::CONTACTCOND, "Joint", 9, 0, 9, last, {MorSelection::RIGHT}));
    p.assignments.push_back(selection(MorSelection::INITIALCOND, "Start", 0, 0, last, last));
    p.assignments.push_back(selection(MorSelection::FIELDCOND, "Heating", 50, 50, 59, 59));
    p.assignments.push_back(selection(MorSelection::FIELDOUTPUT, "t.out", 0, 0, last, last));
    p.assignments.push_back(selection(MorSelection::FLUXOUTPUT, "q.out", 0, 0, last, last, {MorSelection::LEFT}));
    return p;
}

void BM_SetupCalculation200x200(benchmark::State & state) {
    // Declared first because the project needs its path; it also turns the default message
    // handler's output off and removes the folder when the function ends.
    BenchFolder dir("setupbench");
    // Built once, outside the timed loop, and const, so each iteration sets up the same input and
    // the building is not measured.
    const MorProject project = largeProject((dir.path / "results").string());
    // The results live outside the loop so that the counters can read them afterwards. Each
    // iteration passes the same objects again, so they enter the next call with what the previous
    // one left in them.
    std::vector<MaterialDescription> materials;
    std::vector<MorWallData> wallData;
    std::vector<MorClimateCond> climateConds;
    std::vector<MorBoundaryCond> boundaryConds;
    std::vector<MorInitialCond> initialConds;
    std::vector<MorFieldCond> fieldConds;
    std::vector<MorContactCond> contactConds;
    std::vector<MorOutputFormat> outputFormats;
    std::vector<MorOutputFile> outputFiles;
    std::vector<MorOutputGrid> outputGrids;
    std::vector<MorElement> elements;
    std::vector<MorSide> sides;
    std::vector<std::vector<double> > contactParameters;
    unsigned int bandWidth = 0;
    bool rowWise = false;
    ZBL::Path outputDir;
    for (auto _ : state) {
        MORVENA_SOLVER_LIB::setup_calculation(project, materials, wallData, climateConds, boundaryConds,
                                              initialConds, fieldConds, contactConds, outputFormats, outputFiles,
                                              outputGrids, elements, sides, contactParameters, bandWidth, rowWise,
                                              outputDir);
        // Makes the result count as used, so that the optimizer cannot drop work whose outcome is
        // otherwise unread within the loop.
        benchmark::DoNotOptimize(sides.data());
    }
    // Plain values rather than rates: they show the sizes held after the final iteration, which
    // helps to tell a change in speed from a change in problem size.
    state.counters["elements"] = static_cast<double>(elements.size());
    state.counters["sides"] = static_cast<double>(sides.size());
}
BENCHMARK(BM_SetupCalculation200x200)->Unit(benchmark::kMillisecond);

} // namespace
