// The set-up of whole projects: which definitions a calculation keeps, the
// texts of its errors, the output folder and output files, the climate
// preparation and the material checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FormatString.h"
#include "materials/MaterialIdentification.h"
#include "model/MorProject.h"
#include "solver/CalculationSetup.h"
#include "tests/solver/SetupFixture.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using namespace MORVENA_SOLVER_LIB;
using namespace setup_test;
using test_support::MessageCapture;
namespace fs = std::filesystem;

namespace {

/*! The texts of the message chain of \a ex, oldest first. */
std::vector<std::string> chain(const ZBL::Exception & ex) {
    // The first text is the cause and the last one the outermost step. Tests compare the whole
    // vector, so an added, dropped or reordered message in the chain shows up as a failure.
    std::vector<std::string> texts;
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        texts.push_back(m.text);
    return texts;
}

// Works for any container whose elements have a data member name. The order is kept, because the
// tests check project order and not only membership.
template <typename Definitions>
std::vector<std::string> namesOf(const Definitions & defs) {
    std::vector<std::string> names;
    for (const auto & d : defs)
        names.push_back(d.name);
    return names;
}

// A material gives its name through a method and not a data member, so namesOf cannot be used for
// it.
std::vector<std::string> materialNames(const std::vector<MaterialDescription> & materials) {
    std::vector<std::string> names;
    for (const MaterialDescription & m : materials)
        names.push_back(m.name());
    return names;
}

// Sets the three names only. The pointers to format and grid and the full path stay unset here,
// since resolving them is the job of the set-up under test.
MorOutputFile outputFile(const std::string & name, const std::string & format, const std::string & grid) {
    MorOutputFile f;
    f.name = name;
    f.formatName = format;
    f.gridName = grid;
    return f;
}

// The type, FIELD or FLUX, is the only property these tests need; everything else keeps its
// default.
MorOutputFormat outputFormat(const std::string & name, int type) {
    MorOutputFormat f;
    f.name = name;
    f.type = type;
    return f;
}

MorOutputGrid outputGrid(const std::string & name) {
    MorOutputGrid g;
    g.name = name;
    return g;
}

// Base of the tests on whole projects. Each test gets a new object, so the folder starts empty and
// the message counts start at zero. Tests take project(), change what they need and then set it up
// directly or through failure().
class ProjectSetup : public ::testing::Test {
protected:
    /*! A 4 x 2 grid of 0.1 m cells, the left two columns of material "M",
        results in the test's folder. */
    MorProject project() const {
        // The last four arguments of an assignment are first column, first row, last column and
        // last row, all inclusive. 0, 0, 1, 1 thus covers 2 x 2 = 4 cells; the other four cells
        // have no material and become no elements.
        MorProject p = gridProject(steps(4), steps(2), results());
        p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 1));
        return p;
    }
    // Gives the path only. The folder itself is made by the set-up, as the output folder test
    // below shows.
    std::string results() const { return tmp.file("results"); }

    /*! The exception chain of a failing set-up of \a p. */
    std::vector<std::string> failure(const MorProject & p) {
        // A new Calculation for every call keeps a broken-off set-up from leaving anything behind
        // for the next one. The project is taken as const, so a test can alter it and call again.
        Calculation calc;
        return chain(test_support::thrownBy([&]() { calc.setup(p); }));
    }

    // Declared before the message capture, so it is destroyed after it.
    test_support::TempFolder tmp{"project_setup"};
    MessageCapture rec;
};

} // namespace


// --- definitions in use ----------------------------------------------------

TEST_F(ProjectSetup, KeepsOnlyUsedDefinitionsInProjectOrder) {
    // Everything below is listed in an order that differs from the order of use, and each kind of
    // definition has at least one entry that nothing in use refers to. A set-up that sorted by
    // first use, or kept everything, would give other lists.
    MorProject p = project();
    p.materials.clear();
    for (const char * m : {"Unused", "Plaster", "Brick"})
        p.materials.push_back(material(m));
    p.materials[0].setUsed(true);   // a mark the project carries from elsewhere does not count
    p.assignments.clear();
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Brick", 0, 0, 1, 1));
    // Later assignments win: Plaster takes column 0 from Brick, which keeps column 1. With two
    // rows, elements 0 and 1 lie in column 0 and element 2 is the top of column 1, hence the
    // checks on elements 0 and 2 further down.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Plaster", 0, 0, 0, 1));

    MorClimateCond outdoor = constantClimate("Outdoor", MorClimateCond::TEMPER, 0, "C");
    MorClimateCond lonely = constantClimate("Lonely", MorClimateCond::TEMPER, 0, "C");
    MorClimateCond indoor = constantClimate("Indoor", MorClimateCond::TEMPER, 20, "C");
    MorClimateCond share = constantClimate("Share", MorClimateCond::PERCENTAGE, 50, "%");
    // Lonely comes first, so dropping it shifts all the others: Outdoor moves from index 3 to
    // index 2. Links made before the shift would point to the wrong entry.
    p.conditions.climateConditions = {lonely, indoor, share, outdoor};

    MorBoundaryCond out = heatExchange("Out");
    out.climateCondNames[MorClimateCond::TEMPER] = "Outdoor";
    out.idNames[MorBoundaryCond::ID_WALLDATA] = "Facade";
    // This condition is never assigned. Its links to Lonely and Other must not count as use, so
    // all three have to disappear together.
    MorBoundaryCond unused = heatExchange("UnusedBC");
    unused.climateCondNames[MorClimateCond::TEMPER] = "Lonely";
    unused.idNames[MorBoundaryCond::ID_WALLDATA] = "Other";
    p.conditions.boundaryConditions = {unused, out};
    MorWallData facade, other;
    facade.name = "Facade";
    facade.para[MorWallData::ORIENTATION] = ZBL::Parameter("ORIENTATION", 90, "Deg");
    facade.para[MorWallData::INCLINATION] = ZBL::Parameter("INCLINATION", 90, "Deg");
    facade.para[MorWallData::LATITUDE] = ZBL::Parameter("LATITUDE", 50, "Deg");
    other.name = "Other";
    p.conditions.walls = {other, facade};

    MorFieldCond source;
    source.name = "Source";
    source.type = MorFieldCond::ENESOURCE;
    // The name is put in the slot for heat sources although Indoor is a temperature. This lets the
    // first set-up below fail on the quantity.
    source.climateCondNames[MorClimateCond::ENESOURCE] = "Indoor";   // marked whatever its quantity
    p.conditions.fieldConditions = {source};

    // A solution definition takes part without any assignment. It is the only user of Share, so
    // Share survives only if the marking also visits solution definitions.
    MorSolutionDefinition sea;
    sea.name = "Sea";
    sea.percentage = "Share";
    p.conditions.solutionDefinitions = {sea};

    // Covers the left faces of both cells in column 0, which gives the condition two element
    // numbers.
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "Out", 0, 0, 0, 1, {MorSelection::LEFT}));
    p.assignments.push_back(assignment(MorSelection::FIELDCOND, "Source", 0, 0, 0, 0));

    Calculation calc;
    // the climate link of the source fails on the quantity: the marking
    // itself does not look at it
    const std::vector<std::string> texts = failure(p);
    // Only the outermost text is checked. The point here is that the set-up fails, not how the
    // quantity error is worded.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Error during project setup for calculation!");

    // The old link has to be cleared as well as the new one set, or the slot for heat sources
    // would still name a temperature condition. As a water source with Indoor in the temperature
    // slot, the condition is accepted.
    p.conditions.fieldConditions[0].climateCondNames[MorClimateCond::ENESOURCE].clear();
    p.conditions.fieldConditions[0].climateCondNames[MorClimateCond::TEMPER] = "Indoor";
    p.conditions.fieldConditions[0].type = MorFieldCond::WATSOURCE;
    calc.setup(p);
    EXPECT_EQ(materialNames(calc.materials), (std::vector<std::string>{"Plaster", "Brick"}));
    EXPECT_EQ(namesOf(calc.boundaryConds), (std::vector<std::string>{"Out"}));
    EXPECT_EQ(namesOf(calc.wallData), (std::vector<std::string>{"Facade"}));
    EXPECT_EQ(namesOf(calc.climateConds), (std::vector<std::string>{"Indoor", "Share", "Outdoor"}));
    // The links must point into the containers of the calculation itself and not into the project.
    // These are addresses of vector elements, so nothing may be added to or removed from these
    // vectors once the links are made.
    EXPECT_EQ(calc.boundaryConds[0].wallData, &calc.wallData[0]);
    EXPECT_EQ(calc.boundaryConds[0].climateConds[MorClimateCond::TEMPER], &calc.climateConds[2]);
    EXPECT_EQ(calc.elements[0].material, &calc.materials[0]);
    EXPECT_EQ(calc.elements[2].material, &calc.materials[1]);

    // the automatic adsorption condition comes last
    ASSERT_EQ(calc.fieldConds.size(), 2u);
    // This condition has no name of its own; its label is the name of its transfer coefficient. It
    // has no elements after this set-up, so code that walks the field conditions must cope with an
    // empty element list.
    const MorFieldCond & automatic = calc.fieldConds.back();
    EXPECT_EQ(automatic.type, MorFieldCond::VOCADSORPTION);
    EXPECT_EQ(automatic.name, "");
    EXPECT_EQ(automatic.para[MorFieldCond::GAS2SOLID_TRANSFER_COEFF].name, "Automatic adsorption FC");
    EXPECT_DOUBLE_EQ(automatic.para[MorFieldCond::GAS2SOLID_TRANSFER_COEFF].value, 0.1);
    EXPECT_TRUE(automatic.elementNumbers.empty());

    // a second set-up into the same containers gives the same result
    calc.setup(p);
    // Without emptying the containers first, the second run would append: four materials instead
    // of two, and four element numbers on the boundary condition instead of two.
    EXPECT_EQ(materialNames(calc.materials), (std::vector<std::string>{"Plaster", "Brick"}));
    EXPECT_EQ(calc.fieldConds.size(), 2u);
    EXPECT_EQ(calc.boundaryConds[0].elementNumbers.size(), 2u);
}

// The automatic condition does not depend on the project having field conditions. The band width
// follows from numbering down the columns: with two filled rows, the right-hand neighbour of
// element 0 is element 2, a distance of 2.
TEST_F(ProjectSetup, AutomaticAdsorptionConditionWithoutFieldConditions) {
    Calculation calc;
    calc.setup(project());
    ASSERT_EQ(calc.fieldConds.size(), 1u);
    EXPECT_EQ(calc.fieldConds[0].type, MorFieldCond::VOCADSORPTION);
    EXPECT_EQ(calc.bandWidth, 2u);
    EXPECT_FALSE(calc.rowWise);
}

TEST_F(ProjectSetup, ReferenceErrorsNameTheStep) {
    // One broken reference and the two places where it is reported: the detail goes to the message
    // log, the step to the exception.
    struct Case {
        const char *        what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they work
        // on the project passed in.
        void                (*change)(MorProject &);
        std::string         message;    // the error message before the exception
        std::string         step;       // the step's text in the exception
    };
    // Every entry starts from the project that sets up without error and breaks a single
    // reference, so the error can have only one cause. In the ambiguous case a second "M" is
    // enough, because the project already assigns that name. The name "void" in lower case gets no
    // special treatment and is looked up like any other material.
    const Case cases[] = {
        {"missing material",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::MATERIAL, "Brick", 0, 0, 0, 0)); },
         "[mark_used]  Invalid assignment 'Brick' with type 'MATERIAL'. Check the ID names of your assignments!",
         "Error in material assignment!"},
        {"lower-case void",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::MATERIAL, "void", 0, 0, 0, 0)); },
         "[mark_used]  Invalid assignment 'void' with type 'MATERIAL'. Check the ID names of your assignments!",
         "Error in material assignment!"},
        {"ambiguous material",
         [](MorProject & p) { p.materials.push_back(material("M")); },
         "[mark_used]  Ambiguous assignment 'M' with type 'MATERIAL'. Check whether there are multiple definitions "
         "(materials, conditions, etc.) of the same identification name!",
         "Error in material assignment!"},
        {"missing wall data",
         [](MorProject & p) {
             // The project has no wall data at all, so "W" cannot be found. The assignment puts
             // "B" in use, which makes the set-up follow its links.
             MorBoundaryCond bc = heatExchange("B");
             bc.idNames[MorBoundaryCond::ID_WALLDATA] = "W";
             p.conditions.boundaryConditions.push_back(bc);
             p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 0));
         },
         "Wall data with id name 'W' referred from boundary condition 'B' does not exist!",
         "Wrong wall data assignment in boundary condition!"},
        {"missing climate condition of a boundary condition",
         [](MorProject & p) {
             // Same pattern as for the wall data, but through the temperature slot; the project
             // has no climate conditions.
             MorBoundaryCond bc = heatExchange("B");
             bc.climateCondNames[MorClimateCond::TEMPER] = "Outdoor";
             p.conditions.boundaryConditions.push_back(bc);
             p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 0));
         },
         "Climate condition with id name 'Outdoor' referred from boundary condition 'B' does not exist!",
         "Wrong climate condition assignment in boundary condition!"},
        {"missing climate condition of a field condition",
         [](MorProject & p) {
             // The link sits in the slot that matches the type of the condition, so the missing
             // name is the only thing wrong.
             MorFieldCond fc;
             fc.name = "F";
             fc.type = MorFieldCond::ENESOURCE;
             fc.climateCondNames[MorClimateCond::ENESOURCE] = "Heating";
             p.conditions.fieldConditions.push_back(fc);
             p.assignments.push_back(assignment(MorSelection::FIELDCOND, "F", 0, 0, 0, 0));
         },
         "Climate condition with id name 'Heating' referred from field condition 'F' does not exist!",
         "Wrong climate condition assignment in field condition!"},
        {"missing initial condition",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::INITIALCOND, "I", 0, 0, 0, 0)); },
         "[mark_used]  Invalid assignment 'I' with type 'INITIALCOND'. Check the ID names of your assignments!",
         "Error in initial condition assignment!"},
        {"missing contact condition",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::CONTACTCOND, "K", 0, 0, 0, 0)); },
         "[mark_used]  Invalid assignment 'K' with type 'CONTACTCOND'. Check the ID names of your assignments!",
         "Error in contact condition assignment!"},
        {"missing output file",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::FLUXOUTPUT, "f", 0, 0, 0, 0)); },
         "[mark_used]  Invalid assignment 'f' with type 'FLUXOUTPUT'. Check the ID names of your assignments!",
         "Error in output file assignment!"},
    };
    for (const Case & c : cases) {
        // A capture for each case keeps the errors of earlier cases out of the count of one
        // checked below.
        MessageCapture local;
        MorProject p = project();
        c.change(p);
        // Compares the complete chain: the step first, then the general text. The detailed message
        // must not appear in it.
        EXPECT_EQ(failure(p), (std::vector<std::string>{c.step, "Error during project setup for calculation!"}))
            << c.what;
        // Stops here if the count is off, since the next lines read the first error and the last
        // entry. The error has to be that last entry, so nothing may be logged after it.
        ASSERT_EQ(local.errors().size(), 1u) << c.what;
        EXPECT_EQ(local.errors()[0], c.message) << c.what;
        EXPECT_EQ(local.entries.back().level, -1);
        EXPECT_EQ(local.entries.back().functionId, "[MorProject::setup_calculation]");
    }
}

// The definition is checked although no assignment mentions it. Unlike the reference errors above,
// the precise reason is part of the exception, which gives a chain of three texts instead of two.
TEST_F(ProjectSetup, SolutionDefinitionNeedsAPercentageClimateCondition) {
    MorProject p = project();
    MorSolutionDefinition sd;
    sd.name = "Sea";
    sd.percentage = "X";
    p.conditions.solutionDefinitions.push_back(sd);
    EXPECT_EQ(failure(p), (std::vector<std::string>{"Missing climate condition of type PERCENTAGE with name 'X'",
                                                    "Wrong climate condition assignment in solution definition!",
                                                    "Error during project setup for calculation!"}));
    // The name is now found but has the wrong type, so the first text changes while the two outer
    // ones stay the same.
    p.conditions.climateConditions.push_back(constantClimate("X", MorClimateCond::TEMPER, 20, "C"));
    EXPECT_EQ(failure(p), (std::vector<std::string>{"Climate condition with name 'X' should have type PERCENTAGE.",
                                                    "Wrong climate condition assignment in solution definition!",
                                                    "Error during project setup for calculation!"}));
}

TEST_F(ProjectSetup, BoundaryConditionWithBadParametersEndsTheSetup) {
    MorProject p = project();
    MorBoundaryCond bc = heatExchange("B");
    // A negative exchange coefficient. All references are in order, so only the check of the
    // parameter values can end the set-up.
    bc.para[MorBoundaryCond::EXCOEFF] = ZBL::Parameter("EXCOEFF", -1, "W/m2K");
    p.conditions.boundaryConditions.push_back(bc);
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 1, {MorSelection::LEFT}));
    EXPECT_EQ(failure(p), (std::vector<std::string>{"Error in boundary condition parameter",
                                                    "Error during project setup for calculation!"}));
}

TEST_F(ProjectSetup, RemoteWaterSinkNeedsTheEffectiveSaturationOfItsMaterial) {
    MorProject p = project();
    // The negative last argument leaves the parameter out. The material is otherwise able to
    // conduct heat, and on its own it does not disturb the first set-up below.
    p.materials.push_back(material("Dry", MM::Material::BE_ENERGY, 0, -1));   // no THETA_EFF
    // Column 3, both rows. Column 2 stays without material, which matters when the range of the
    // sink is widened later.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Dry", 3, 0, 3, 1));
    MorFieldCond sink, source;
    sink.name = "Sink";
    sink.type = MorFieldCond::REMWATSINK;
    // Sink and source name each other. The set-up turns these names into pointers between the two
    // entries of the calculation.
    sink.remoteCondName = "Source";
    sink.para[MorFieldCond::LIM_SATDEGREE] = ZBL::Parameter("LIM_SATDEGREE", 0.5, "-");
    sink.para[MorFieldCond::WATTRANS_EXPONENT] = ZBL::Parameter("WATTRANS_EXPONENT", 1, "-");
    // Copies the limit and the exponent too, so both halves of the pair agree on them. Name, type
    // and partner are then replaced, and the transfer coefficient is given to the source alone.
    source = sink;
    source.name = "Source";
    source.type = MorFieldCond::REMWATSOUR;
    source.remoteCondName = "Sink";
    source.para[MorFieldCond::WATTRANSFCOEFF] = ZBL::Parameter("WATTRANSFCOEFF", 1e-6, "kg/s");
    p.conditions.fieldConditions = {sink, source};
    p.assignments.push_back(assignment(MorSelection::FIELDCOND, "Source", 0, 0, 0, 1));
    p.assignments.push_back(assignment(MorSelection::FIELDCOND, "Sink", 1, 0, 1, 1));
    {
        Calculation calc;
        calc.setup(p);      // the sink lies in "M", which has THETA_EFF
        EXPECT_EQ(calc.fieldConds[0].remoteCondition, &calc.fieldConds[1]);
        // The sink covers two cells of 0.1 m x 0.1 m at a depth of 1 m: 2 x 0.01 = 0.02 m3.
        EXPECT_DOUBLE_EQ(calc.fieldConds[0].totalVolume, 0.02);
    }
    // Relies on the sink being the last assignment. Columns 1 to 3 now hold "M", nothing and
    // "Dry", so a single unsuited material among several is enough for the error.
    p.assignments.back().range.set(1, 0, 3, 1);
    const std::vector<std::string> texts = failure(p);
    // The count is asserted first because the next lines read the first text, which has to name
    // the condition, the material and the parameter.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("'Sink'"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("'Dry'"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("THETA_EFF"), std::string::npos) << texts[0];
}


// --- output folder and output files ----------------------------------------

TEST_F(ProjectSetup, OutputFolderIsCreatedWhenMissingAndRefusedWhenAFile) {
    MorProject p = project();
    // Without this the placeholder in the next line would have no folder to stand for.
    p.placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path(tmp.str()));
    // Neither "out" nor "deeper" exists yet, so the set-up has to create more than one level.
    p.outputs.outputFolder = ZBL::Path("$(PROJECT_DIR)/out/deeper");
    const std::string folder = tmp.file("out/deeper");
    {
        Calculation calc;
        calc.setup(p);
        EXPECT_EQ(calc.outputDir.str(), folder);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(rec.count("Creating output folder '" + folder + "'\n"), 1);
    }
    {
        // The folder exists now. The recorder still holds the message of the first set-up, so a
        // total of one means that the second wrote none.
        Calculation calc;
        calc.setup(p);
        EXPECT_EQ(rec.count("Creating output folder '" + folder + "'\n"), 1);   // no second message
    }
    // Removes only "deeper". A file then takes its place, so the path exists but is no folder.
    fs::remove_all(folder);
    tmp.write("out/deeper", "a file");
    EXPECT_EQ(failure(p), (std::vector<std::string>{"Couldn't create output directory '" + folder
                                                        + "'. A file with this path exists already.",
                                                    "Error during project setup for calculation!"}));
}

TEST_F(ProjectSetup, OutputFilesGetGridFormatPathAndRanges) {
    MorProject p = project();
    // Two grids with the same name are accepted: both are kept, and the output files use the
    // first. The unused grid in front is dropped, which moves that first one to index 0.
    p.outputs.grids = {outputGrid("unused grid"), outputGrid("hourly"), outputGrid("hourly")};
    // Formats are treated differently from grids and files: all four are kept, used or not. The
    // doubled "spare" is no error because no output file asks for it.
    p.outputs.formats = {outputFormat("T", MorOutputFormat::FIELD), outputFormat("q", MorOutputFormat::FLUX),
                         outputFormat("spare", MorOutputFormat::FIELD), outputFormat("spare", MorOutputFormat::FIELD)};
    p.outputs.files = {outputFile("unused.out", "T", "unused grid"), outputFile("t.out", "T", "hourly"),
                       outputFile("q.out", "q", "hourly")};
    p.conditions.boundaryConditions.push_back(heatExchange("B"));
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 1, {MorSelection::LEFT}));
    // The range covers all 4 x 2 = 8 cells, but only the four in the left two columns have
    // material.
    p.assignments.push_back(assignment(MorSelection::FIELDOUTPUT, "t.out", 0, 0, 3, 1));
    // The same two left faces that carry the boundary condition, so each side found for this file
    // must have exactly that one condition.
    p.assignments.push_back(assignment(MorSelection::FLUXOUTPUT, "q.out", 0, 0, 0, 1, {MorSelection::LEFT}));
    p.assignments.push_back(assignment(MorSelection::FIELDOUTPUT, "q.out", 1, 0, 1, 0));   // both kinds: no error

    Calculation calc;
    calc.setup(p);
    EXPECT_EQ(namesOf(calc.outputFiles), (std::vector<std::string>{"t.out", "q.out"}));
    EXPECT_EQ(namesOf(calc.outputGrids), (std::vector<std::string>{"hourly", "hourly"}));
    EXPECT_EQ(calc.outputFormats.size(), 4u);
    const MorOutputFile & t = calc.outputFiles[0];
    // The link has to lead to the grid in the calculation, at its position after the unused one is
    // gone.
    EXPECT_EQ(t.gridPtr, &calc.outputGrids[0]);
    EXPECT_EQ(t.format, &calc.outputFormats[0]);
    EXPECT_EQ(t.path.str(), results() + "/t.out");
    EXPECT_EQ(t.elements.size(), 4u);     // the cells without material are no elements
    const MorOutputFile & q = calc.outputFiles[1];
    EXPECT_EQ(q.format, &calc.outputFormats[1]);
    ASSERT_EQ(q.sides.size(), 2u);
    EXPECT_EQ(q.sides[0]->boundaryConds.size(), 1u);
}

TEST_F(ProjectSetup, OutputDefinitionErrors) {
    // Each variant below is a copy of this project with one change, so the variants do not affect
    // each other.
    MorProject base = project();
    base.outputs.grids = {outputGrid("g")};
    base.outputs.formats = {outputFormat("fmt", MorOutputFormat::FIELD)};
    base.outputs.files = {outputFile("f", "fmt", "g")};
    base.assignments.push_back(assignment(MorSelection::FIELDOUTPUT, "f", 0, 0, 0, 0));
    {
        // Shows first that the base sets up without error; otherwise the failures below would
        // prove nothing.
        Calculation calc;
        calc.setup(base);
        EXPECT_EQ(calc.outputFiles.size(), 1u);
    }
    MorProject noGrid = base;
    // Renames the definition and leaves the reference in the file alone. "G" does not match "g",
    // so names are compared with regard to case.
    noGrid.outputs.grids[0].name = "G";
    EXPECT_EQ(failure(noGrid), (std::vector<std::string>{"Output grid 'g' used by output file 'f' is not defined!",
                                                         "Error during project setup for calculation!"}));
    MorProject noFormat = base;
    noFormat.outputs.formats[0].name = "other";
    EXPECT_EQ(failure(noFormat)[0], "Output format 'fmt' used by output file 'f' is not defined!");
    MorProject twoFormats = base;
    // The two formats differ in type, yet the name remains ambiguous: the type is not used to
    // choose between them.
    twoFormats.outputs.formats.push_back(outputFormat("fmt", MorOutputFormat::FLUX));
    EXPECT_EQ(failure(twoFormats)[0], "Ambiguous assignment of output format with name 'fmt'!");

    // a name from the project file never leads out of the output folder
    MorProject escaping = base;
    // The assignment finds the file by its name, so both must change. With only one changed, the
    // set-up would stop at the missing output file and never reach the check of the path.
    escaping.outputs.files[0].name = "../f";
    escaping.assignments.back().name = "../f";
    const std::vector<std::string> texts = failure(escaping);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("'../f'"), std::string::npos) << texts[0];
    // The output folder is "results" within the test's folder, so "../f" would end up directly in
    // the test's folder.
    EXPECT_FALSE(fs::exists(tmp.file("f")));
}


// --- climate preparation and material checks -------------------------------

namespace {

/*! The text and location of the exception of prepare_calculation, or
    "<no exception>". */
std::string checkMaterial(unsigned long balanceEquations, const MaterialDescription & m, std::string * location = nullptr) {
    // With no climate conditions the first stage has nothing to do, so an exception can only come
    // from the check of this one material.
    std::vector<MaterialDescription> materials{m};
    std::vector<MorClimateCond> climate;
    const PathPlaceholders placeholders;
    return test_support::exceptionText(
        [&]() { prepare_calculation(balanceEquations, materials, climate, placeholders); }, location);
}

} // namespace

TEST_F(ProjectSetup, MaterialChecksFollowTheBalanceEquations) {
    using MM::MaterialIdentification;
    // These are the abilities of a material. They are a different set of bits from the balance
    // equations below, although the names are alike.
    const int E = MM::Material::BE_ENERGY, V = MM::Material::BE_VAPOR, L = MM::Material::BE_LIQUID,
              A = MM::Material::BE_AIR;
    // Bits of the first argument of prepare_calculation; they are combined with | to switch on
    // several equations.
    const unsigned long ENERGY = 1, MOISTURE = 2, AIR = 8;
    // The second line of the text tells where the material comes from; one without a file path is
    // called "internal Material".
    const std::string energy = "Material 'M' misses parametrization for energy balance equation.\ninternal Material";
    const std::string moisture = "Material 'M' misses parametrization for moisture balance equation.\ninternal Material";
    const std::string air = "Material 'M' misses parametrization for air flow calculation.\ninternal Material";
    const std::string none = "<no exception>";
    struct Case {
        unsigned long   equations;
        int             caps;
        unsigned int    flags;
        std::string     result;
    };
    // A tightness flag excuses the material from one kind of transport only. With VAPOR_TIGHT
    // alone the liquid function is still needed, so E fails and E | L passes; WATER_TIGHT does the
    // same the other way round. The AIR flag excuses it from both moisture functions.
    const Case cases[] = {
        {ENERGY, V | L, 0, energy},
        {MOISTURE, V | L, 0, energy},       // heat conduction is needed whatever is switched on
        {ENERGY, E, 0, none},
        {ENERGY | MOISTURE, E, 0, moisture},
        {ENERGY | MOISTURE, E, MaterialIdentification::AIR, none},
        {ENERGY | MOISTURE, E, MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT, none},
        {ENERGY | MOISTURE, E, MaterialIdentification::VAPOR_TIGHT, moisture},
        {ENERGY | MOISTURE, E | L, MaterialIdentification::VAPOR_TIGHT, none},
        {ENERGY | MOISTURE, E | V, MaterialIdentification::WATER_TIGHT, none},
        {ENERGY | AIR, E, 0, air},
        {ENERGY | AIR, E, MaterialIdentification::AIR_TIGHT, none},
        {ENERGY | AIR, E | A, 0, none},
        {ENERGY | MOISTURE | AIR, E, 0, moisture},     // reported in the order energy, moisture, air
    };
    for (const Case & c : cases) {
        std::string location;
        EXPECT_EQ(checkMaterial(c.equations, material("M", c.caps, c.flags), &location), c.result)
            << c.equations << " " << c.caps << " " << c.flags;
        // Without an exception there is no location to compare.
        if (c.result != none) {
            EXPECT_EQ(location, "[prepare_calculation]");
        }
    }
    // Stops nothing further, but proves that the check announces the material and its source
    // before judging it.
    ASSERT_NE(rec.find("Checking material 'M'\nfrom file: internal Material"), nullptr);
}

// The heat storage RHO * CE is needed by the energy balance alone: a missing
// or non-positive value is refused by name when ENERGY is switched on.
TEST_F(ProjectSetup, HeatStorageParametersAreNeededByTheEnergyBalance) {
    const unsigned long ENERGY = 1, MOISTURE = 2;
    const std::string none = "<no exception>";
    // %1 takes the name of the parameter, so one text serves both RHO and CE.
    const std::string missing = "Material 'M' misses the storage parameter %1, which the energy balance equation "
                                "needs.\ninternal Material";
    const std::string zero = "Material 'M': the storage parameter %1 must be greater than 0 for the energy balance "
                             "equation.\ninternal Material";
    // The value counts only if given is true; otherwise the parameter is cleared, which is not the
    // same as setting it to 0.
    struct Case {
        unsigned long   equations;
        int             parameter;
        bool            given;
        double          value;
        std::string     result;
    };
    // Missing and zero have different texts, and -5 is refused like 0. The last case removes RHO
    // but switches on moisture alone, so it must pass.
    const Case cases[] = {
        {ENERGY, MM::Material::MP_RHO, false, 0, ZBL::FormatString(missing).arg("RHO").str()},
        {ENERGY | MOISTURE, MM::Material::MP_CE, false, 0, ZBL::FormatString(missing).arg("CE").str()},
        {ENERGY, MM::Material::MP_RHO, true, 0, ZBL::FormatString(zero).arg("RHO").str()},
        {ENERGY, MM::Material::MP_CE, true, -5, ZBL::FormatString(zero).arg("CE").str()},
        {ENERGY, MM::Material::MP_CE, true, 1, none},
        {MOISTURE, MM::Material::MP_RHO, false, 0, none},
    };
    for (const Case & c : cases) {
        MaterialDescription m = material("M");
        // A reference into the material, so the change is in place before the check gets its copy.
        // The material is complete apart from this one parameter.
        ZBL::Parameter & p = m.m_paraStorage[c.parameter];
        if (c.given)
            p.value = c.value;
        else
            p.clear();
        std::string location;
        EXPECT_EQ(checkMaterial(c.equations, m, &location), c.result) << c.equations << " " << c.parameter;
        if (c.result != none) {
            EXPECT_EQ(location, "[prepare_calculation]");
        }
    }
}

TEST_F(ProjectSetup, ClimateConditionsArePreparedWithTheirDataCounted) {
    const std::string file = std::string(MORVENA_SOURCE_DIR)
                             + "/examples/climate/Synthetic_Temperate/outdoor_temperature.ccd";
    // Read from a file, in contrast to the constant condition placed before it, so one call covers
    // both kinds.
    MorClimateCond outdoor;
    outdoor.name = "Outdoor";
    outdoor.type = MorClimateCond::TEMPER;
    outdoor.kind = MorClimateCond::DATLINEAR;
    outdoor.filename = ZBL::Path(file);
    std::vector<MorClimateCond> climate{constantClimate("Indoor", MorClimateCond::TEMPER, 20, "C"), outdoor};
    std::vector<MaterialDescription> materials{material("M")};
    prepare_calculation(1, materials, climate, PathPlaceholders());

    // The constant 20 C is held in the base unit: 20 + 273.15 = 293.15 K. The file gives one value
    // for each hour of a year of 365 days, 365 x 24 = 8760.
    EXPECT_DOUBLE_EQ(climate[0].currentValue, 293.15);
    EXPECT_EQ(climate[1].data.size(), 8760u);
    std::vector<std::string> progress;
    for (const MessageCapture::Entry & e : rec.entries) {
        EXPECT_EQ(e.functionId, "[prepare_calculation]");
        progress.push_back(e.text);
    }
    // The complete list fixes the order: climate first, then materials. The constant condition
    // reads no data and so has no line of its own.
    EXPECT_EQ(progress, (std::vector<std::string>{"Initializing climate conditions\n",
                                                  "Read climate data for 'Outdoor' [8760]\n",
                                                  "Checking calculation capabilities of materials\n",
                                                  "Checking material 'M'\nfrom file: internal Material"}));

    // a missing climate file stops before any material is looked at
    climate[1].filename = ZBL::Path(tmp.file("missing.ccd"));
    // This material has no abilities and would fail too, with "[prepare_calculation]" as location.
    // A different location therefore shows that the climate file was reached first.
    std::vector<MaterialDescription> bad{material("M", 0)};
    const ZBL::Exception ex = test_support::thrownBy([&]() {
        prepare_calculation(1, bad, climate, PathPlaceholders());
    });
    EXPECT_NE(std::string(ex.location()), "[prepare_calculation]");
}

// A referenced material file that is missing is named, resolved, at set-up;
// the material is not reported as lacking its functions.
TEST_F(ProjectSetup, MissingMaterialFileIsNamedWithItsResolvedPath) {
    PathPlaceholders placeholders;
    // The material path climbs out of "projects" and down into "materials", so the expected name
    // has the placeholder replaced and the ".." removed.
    placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path(tmp.file("projects")));
    // Without any abilities the material would also fail the function check. The file error can
    // only appear if it is tested earlier.
    MaterialDescription m = material("Brick", 0);
    m.setFilePath(ZBL::Path("$(PROJECT_DIR)/../materials/Missing_9.m6"));
    std::vector<MaterialDescription> materials{m};
    std::vector<MorClimateCond> climate;
    std::string location;
    const std::string text = test_support::exceptionText(
        [&]() { prepare_calculation(1, materials, climate, placeholders); }, &location);
    const std::string resolved = ZBL::Path(tmp.file("materials/Missing_9.m6")).absolutePath().str();
    EXPECT_EQ(text, "Material file '" + resolved + "' not found (material 'Brick')");
    EXPECT_EQ(location, "[prepare_calculation]");

    // an existing file passes on to the checks of the functions, which name
    // the resolved file as well
    std::filesystem::create_directories(tmp.file("materials"));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next call. Its content is no material data; the same material still has no abilities and
    // now fails on those.
    std::ofstream(tmp.file("materials/Missing_9.m6")) << "placeholder\n";
    EXPECT_EQ(test_support::exceptionText([&]() { prepare_calculation(1, materials, climate, placeholders); }),
              "Material 'Brick' misses parametrization for energy balance equation.\n" + resolved);
}
