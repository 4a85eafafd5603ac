// The salt module of the solver: the solver's salt solutions, the salt
// module set-up with its errors, the predefined salt output files and the
// salt quantities of ordinary output files, the initial salt state, and the
// rules of the salt decomposition and of the flows over sides.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "base/Constants.h"

#include "solver/PhysicsFunctions.h"

#include "tests/solver/SaltFixture.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace salt_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorInitialCond;
using MORVENA::MorOutputFormat;
using MORVENA::MorSolutionDefinition;
using MORVENA_SOLVER_LIB::SaltSolution;
using test_support::exceptionText;

// The same number as the two ion masses in the mixture test further down, 0.022990 for Na plus
// 0.035453 for Cl, so the single-salt and the mixture expectations rest on one basis.
const double M_NACL = 0.058443;     // kg/mol, example database
using Entry = test_support::MessageCapture::Entry;


// --- the solver's salt solution ---------------------------------------------------------------

TEST(SaltSolution, densityOfTheIonInteractionModelIsEvaluatedOncePerTemperature) {
    // Collects messages from here on, because the failing evaluation at the end must send an error
    // message as well as throw.
    test_support::MessageCapture messages;
    MorSolutionDefinition def;
    def.name = "brine";
    SaltSolution s(def);
    EXPECT_EQ(1000.0, s.m_density);
    s.m_ionNames = {"Na", "Cl"};
    s.m_ionMolalities = {1, 1};
    s.updateDensity(298.15);
    EXPECT_NEAR(1036.3, s.m_density, 2.0);      // 1 mol/kg NaCl at 25 C
    EXPECT_EQ(298.15, s.m_densityTemperature);

    // the same temperature does not evaluate the model again
    s.m_ionNames = {"Unobtainium"};
    const double rho = s.m_density;
    // The ion list can no longer be evaluated, as the call at 300 K below shows. No error at
    // 298.15 K therefore proves that the stored temperature is compared before the model is asked.
    s.updateDensity(298.15);
    EXPECT_EQ(rho, s.m_density);

    // a failed evaluation keeps density and temperature
    test_support::expectError([&] { s.updateDensity(300); }, "Error calculating density of solution 'brine'.",
                              "[SaltSolution::updateDensity]");
    // Density and temperature must stay a matching pair. If the failed call stored 300 K with the
    // old density, the next call at 300 K would take that density as up to date.
    EXPECT_EQ(rho, s.m_density);
    EXPECT_EQ(298.15, s.m_densityTemperature);
    ASSERT_FALSE(messages.ofType(ZBL::MSG_ERROR).empty());
}

TEST(SaltSolution, liquidContentRampFadesSaltTransportIn) {
    using MORVENA_SOLVER_LIB::liquidContentRamp;
    // The ends are compared exactly because the ramp has to be flat there: 0 at 0.00175 and 1 at
    // 0.00186. The middle is a computed value and gets a tolerance.
    EXPECT_EQ(0.0, liquidContentRamp(0.00175));
    EXPECT_NEAR(0.5, liquidContentRamp(0.0018), 1e-12);
    EXPECT_EQ(1.0, liquidContentRamp(0.00186));
    // An undefined content counts as dry. The result must be exactly 0, since a NaN returned here
    // would spread into whatever is scaled with the ramp.
    EXPECT_EQ(0.0, liquidContentRamp(std::numeric_limits<double>::quiet_NaN()));
}


// --- set-up ------------------------------------------------------------------------------

class SaltSetup : public SaltFixture {
public:
    // Three cells of 0.01 m by 1 m, which gives the 0.01 m3 per element used in the mass integral
    // below. The salt set-up itself is left to the tests, as it depends on their species and
    // solutions.
    void SetUp() override {
        materials({stillPoreMaterial(0.2)});
        grid({0.01, 0.01, 0.01}, {1.0});
    }
    /*! A solution condition (assigned to no element) that makes \a name used. */
    void use(const std::string & name) { initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", name); }
    // Uses a non-fatal check, so the caller still gets the message to compare if the set-up
    // succeeds by mistake. What an attempt leaves in the solver stays there; callers that try
    // again clear the salt library, and mostly the species list, first.
    std::string failedSetUp(const std::string & species) {
        settings(species);
        std::string errmsg;
        EXPECT_FALSE(setUp(errmsg));
        return errmsg;
    }
};

TEST_F(SaltSetup, withoutTheSaltBalanceNothingHappens) {
    settings("NaCl(aq)");
    // A species list is given, but the balance flags hold energy and moisture without salt. The
    // flags alone must decide that the salt module stays out.
    s.m_init.balanceEquations = std::bitset<MORVENA::MorInit::NUM_BE>(ENERGY | MOISTURE);
    // A preset text shows that the message is not even emptied when there is nothing to do.
    std::string errmsg = "untouched";
    messages.entries.clear();
    EXPECT_TRUE(setUp(errmsg));
    EXPECT_EQ("untouched", errmsg);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(s.m_ms.empty());
}

TEST_F(SaltSetup, missingOrUnreadableInputsFail) {
    EXPECT_EQ("Missing salt species ID string!", failedSetUp(""));
    settings("NaCl(aq)");
    // The species list is valid now, so the check that failed above passes and the missing
    // database path is what gets reported.
    project.init.saltSettings.saltDatabase = ZBL::Path();
    std::string errmsg;
    EXPECT_FALSE(setUp(errmsg));
    EXPECT_EQ("Missing salt database filename!", errmsg);

    project.init.saltSettings.saltDatabase = "/nonexistent/salts.sdb";
    EXPECT_FALSE(setUp(errmsg));
    // Searched for as parts, because the message has further text around them, and what follows
    // the INSTALL_DIR label depends on the machine.
    EXPECT_NE(std::string::npos, errmsg.find("\nError reading salt database file '/nonexistent/salts.sdb'!"));
    EXPECT_NE(std::string::npos, errmsg.find("\nINSTALL_DIR = "));

    // The failure expected next comes from the species 'Gold' and no longer from the file, so the
    // settings() call inside failedSetUp has to replace the unreadable path set above.
    s.m_saltLib.clear();
    EXPECT_NE(std::string::npos, failedSetUp("NaCl(aq) Gold").find("Error initializing salt library for calculation!"));
}

TEST_F(SaltSetup, singleSaltSolutionsGetMolalityMassFractionAndIons) {
    solution("A", MorSolutionDefinition::MASSFRAC, {"NaCl(aq)"}, {25});
    solution("B", MorSolutionDefinition::MOLALITY, {"NaCl(aq)", "NaCl"}, {2, 1});
    // Two concentrations without a species name would be refused if this solution were used. No
    // condition refers to it, so it is neither checked nor taken over, and two solutions remain.
    solution("unused and malformed", MorSolutionDefinition::MOLALITY, {}, {1, 2});
    use("A");
    use("B");
    messages.entries.clear();
    saltRun("NaCl(aq) NaCl");

    EXPECT_TRUE(s.m_singleSaltModel);
    EXPECT_EQ(2u, s.m_saltSpeciesCount);
    EXPECT_EQ(1u, s.m_solidSpeciesCount);
    EXPECT_EQ(2u, s.m_ionCount);
    ASSERT_EQ(2u, s.m_saltSolutions.size());
    const SaltSolution & a = *s.m_saltSolutions[0];
    // The 25 given for solution A acts as 25 parts of salt to 100 parts of water: 25 / 125 = 0.2.
    // That is 0.25 kg of salt per kg of water, and 0.25 / 0.058443 gives about 4.28 mol/kg.
    EXPECT_NEAR(0.2, a.m_massFraction, 1e-15);
    EXPECT_NEAR(0.2 / (M_NACL * 0.8), a.m_molality, 1e-12);
    const SaltSolution & b = *s.m_saltSolutions[1];
    EXPECT_EQ(2.0, b.m_molality);
    // In one kg of water, 2 mol of salt weigh 0.116886 kg, so the fraction is 0.116886 / 1.116886,
    // about 0.1047. The second species of B, with its concentration of 1, adds nothing.
    EXPECT_NEAR(2 * M_NACL / (2 * M_NACL + 1), b.m_massFraction, 1e-15);
    EXPECT_EQ((std::vector<std::string>{"Na", "Cl"}), b.m_ionNames);
    // One NaCl splits into one Na and one Cl, so 2 mol/kg of the salt means 2 mol/kg of either
    // ion.
    EXPECT_EQ((std::vector<double>{2, 2}), b.m_ionMolalities);
    EXPECT_EQ((std::vector<int>{0}), b.m_speciesIndices);
    // the initial conditions point to the solver's own solutions
    EXPECT_EQ(s.m_saltSolutions[0].get(), s.m_initialConds[0].solution);

    const std::vector<Entry> warnings = messages.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("Only first species defined in solution 'B' is used and assumed to be the solution species.\n",
              warnings[0].text);
    // the arrays have their shapes
    EXPECT_EQ(3u, s.m_ms.size());
    EXPECT_EQ(2u, s.m_ms[0].size());
    EXPECT_EQ(s.m_sides.size(), s.m_saltFlux.size());
    // Fluxes have a column for dissolved species only, as solid salt does not move: two species
    // less one solid leaves one. The masses above keep both columns.
    EXPECT_EQ(1u, s.m_saltFlux[0].size());
}

TEST_F(SaltSetup, mixtureSolutionsListTheirIonsWithMassFractions) {
    solution("sea", MorSolutionDefinition::MOLALITY, {"Na", "Cl"}, {1, 1});
    use("sea");
    saltRun("Na Cl NaCl");
    EXPECT_FALSE(s.m_singleSaltModel);
    EXPECT_EQ(3u, s.m_saltSpeciesCount);
    EXPECT_EQ(6, s.m_nEquations);   // energy, moisture, two ions, halite and the virtual charge
    const SaltSolution & sea = *s.m_saltSolutions[0];
    // The salt mass per kg of water at 1 mol/kg of both ions, 0.058443 kg. The fractions refer to
    // the whole solution, hence the + 1 for the water: 0.022990 / 1.058443 is about 0.0217 for Na
    // and 0.035453 / 1.058443 about 0.0335 for Cl.
    const double S = 0.022990 + 0.035453;
    EXPECT_NEAR(0.022990 / (S + 1), sea.m_ionMassFractions[0], 1e-12);
    EXPECT_NEAR(0.035453 / (S + 1), sea.m_ionMassFractions[1], 1e-12);
}

TEST_F(SaltSetup, badSolutionsAndOutputsAreRefused) {
    struct Case {
        std::string species;
        int type;
        std::vector<std::string> names;
        std::vector<double> concentrations;
        std::string message;
    };
    // The second case has two faults, an unlisted species and mass fractions in the mixture model.
    // Its message names the species, which fixes the order of the checks: names first, then the
    // kind of concentration.
    const Case cases[] = {
        { "Na Cl NaCl", MorSolutionDefinition::MASSFRAC, {"Na", "Cl"}, {1, 1},
          "The solution 'S' is defined via mass fractions, which is not supported for the mixture model!" },
        { "Na Cl NaCl", MorSolutionDefinition::MASSFRAC, {"SO4", "Cl"}, {1, 1},
          "The species 'SO4' used to define the solution 'S' is not defined in the salt species list given for "
          "this simulation!" },
        { "NaCl(aq) NaCl", MorSolutionDefinition::MOLALITY, {"NaCl"}, {1},
          "The species 'NaCl' used to define the solution 'S' is not a solution species as it is required for the "
          "single-salt model!" },
        { "NaCl(aq) NaCl", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {1, 2},
          "Solution 'S' defines a different number of species than concentrations!" },
    };
    // The cases share one solver, so what the last one left must go first: the definition and the
    // condition named 'S', the library, the species list and the messages, of which exactly one
    // error is counted.
    for (const Case & c : cases) {
        project.conditions.solutionDefinitions.clear();
        s.m_initialConds.clear();
        s.m_saltLib.clear();
        s.m_saltSpecies.clear();
        messages.entries.clear();
        solution("S", c.type, c.names, c.concentrations);
        use("S");
        const std::string errmsg = failedSetUp(c.species);
        // The returned text is the same for all four faults. The cause is found only in the error
        // message sent on the way.
        EXPECT_EQ("Error initializing salt library!", errmsg) << c.message;
        const std::vector<Entry> errors = messages.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ(c.message, errors[0].text);
    }

    // an output of a salt quantity needs its species
    s.m_initialConds.clear();
    // With the initial condition removed, the malformed solution 'S' is no longer used, and the
    // set-up gets as far as the output formats.
    s.m_saltLib.clear();
    s.m_saltSpecies.clear();
    s.m_outputFormats.resize(1);
    s.m_outputFormats[0].name = "molality";
    s.m_outputFormats[0].type = MorOutputFormat::FIELD;
    s.m_outputFormats[0].quantity = MorOutputFormat::F_SALTMOLAL;
    s.m_outputFiles.resize(1);
    // The file holds a plain pointer to the format, so the vector of formats must not grow after
    // this line.
    s.m_outputFiles[0].format = &s.m_outputFormats[0];
    EXPECT_EQ("Salt species name required in output format 'molality'!", failedSetUp("NaCl(aq) NaCl"));
    s.m_saltLib.clear();
    s.m_saltSpecies.clear();
    s.m_outputFiles[0].species = "KCl";
    EXPECT_EQ("Unknown salt species 'KCl' in output format!", failedSetUp("NaCl(aq) NaCl"));
    s.m_saltLib.clear();
    s.m_saltSpecies.clear();
    s.m_outputFiles[0].species = "NaCl";
    saltRun("NaCl(aq) NaCl");
    // Species count from 0 in the order of the list, so NaCl, named second, is 1. The set-up
    // accepts this solid for a molality output; writeSaltOutputs is what refuses it.
    EXPECT_EQ(1, s.m_outputFiles[0].speciesIndex);
}

TEST_F(SaltSetup, boundaryConditionsShareTheirSolution) {
    solution("A", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {1});
    // Both references are used after the second condition was added, so the store behind
    // boundary() must not move its entries.
    MorBoundaryCond & b1 = boundary(MorBoundaryCond::SOLCONTC, MorBoundaryCond::EXCHANGE, leftSides());
    MorBoundaryCond & b2 = boundary(MorBoundaryCond::SOLCONTC, MorBoundaryCond::EXCHANGE, rightSides());
    b1.idNames[MorBoundaryCond::ID_SOLUTION] = "A";
    b2.idNames[MorBoundaryCond::ID_SOLUTION] = "A";
    saltRun("NaCl(aq)");
    ASSERT_EQ(1u, s.m_saltSolutions.size());
    EXPECT_EQ(s.m_saltSolutions[0].get(), b1.solution);
    EXPECT_EQ(b1.solution, b2.solution);
    // The condition's pointer has a more general type. The cast shows that it was redirected to
    // the solver's own solution and does not point to the project's definition.
    EXPECT_NE(nullptr, dynamic_cast<SaltSolution *>(b1.solution));

    s.m_saltLib.clear();
    s.m_saltSpecies.clear();
    b2.idNames[MorBoundaryCond::ID_SOLUTION] = "B";
    EXPECT_EQ("Error initializing salt library!", failedSetUp("NaCl(aq)"));
    EXPECT_EQ("Solution 'B' used in boundary condition '" + b2.name + "' is not defined!",
              messages.ofType(ZBL::MSG_ERROR).back().text);
}


// --- predefined salt output files ----------------------------------------------------------------

class SaltOutputs : public SaltSetup {
public:
    // GoogleTest makes a new fixture object for every test, so a test finds no files of another
    // one in this folder.
    test_support::TempFolder folder{"salt_outputs"};

    /*! The discretisation of the grid, for the headers' geometry. */
    void disc(const std::vector<double> & dx, const std::vector<double> & dy) {
        s.m_disc.xSteps.unit = ZBL::Unit("m");
        s.m_disc.xSteps.values = dx;
        s.m_disc.ySteps.unit = ZBL::Unit("m");
        s.m_disc.ySteps.values = dy;
    }
    // The order matters: folder and restart flag are in place before the files are opened, and the
    // files come after the set-up because their names contain the species names.
    void run(const std::string & species, bool restart = false) {
        // A test with a different grid calls disc() itself beforehand. Otherwise the steps given
        // here match the three cells from SetUp.
        if (s.m_disc.xSteps.values.empty())
            disc({0.01, 0.01, 0.01}, {1.0});
        s.m_outputDir = folder.str();
        s.m_solverFlags.restart = restart;
        project.init.saltSettings.useExtraSaltOutput = true;
        saltRun(species);
        s.initSaltOutputFiles();
    }
    // Reads in binary mode, so that sizes are true byte counts. A file that cannot be opened gives
    // an empty string.
    std::string read(const std::string & name) const {
        std::ifstream in(folder.file(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Needs a file that ends with a line break, which is removed first so that the search finds
    // the one before the last line. With a single line, rfind returns npos, and npos + 1 wraps to
    // 0, which gives the whole text. An empty file must not get here, as pop_back needs a
    // character.
    std::string lastLine(const std::string & name) const {
        std::string text = read(name);
        text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
};

TEST_F(SaltOutputs, singleSaltRunWritesTextRecordsInHours) {
    run("NaCl(aq) NaCl");
    // Sorted by character code, so capitals come before small letters. Three files belong to the
    // dissolved species (Ds, m, rhos), three to the solid (U, mass_integral, rhop) and four to the
    // solution as a whole, which makes ten.
    EXPECT_EQ((std::vector<std::string>{"salt_Ds_NaCl(aq).out", "salt_Pe.out", "salt_U_NaCl.out", "salt_aH2O.out",
                                        "salt_eta.out", "salt_m_NaCl(aq).out", "salt_mass_integral_NaCl.out",
                                        "salt_rho.out", "salt_rhop_NaCl.out", "salt_rhos_NaCl(aq).out"}),
              folder.entries());
    ASSERT_EQ(10u, s.m_saltOutputStreams.size());
    for (int i = 0; i < 3; ++i) {
        s.m_solutionDensity[i] = 1058.443;
        s.m_ms[i][1] = 2.0 + i;
        s.m_flowReductionFactor[i] = 0.8;
    }
    s.m_pecletNumber.assign(s.m_sides.size(), 0.0);
    // The right side of element 1 is also the left side of element 2, so both report 42. Element 0
    // does not touch it and reports 0.
    s.m_pecletNumber[s.m_elements[1].rightSide->number] = 42;
    // Times are passed in seconds and written in hours: 5400 / 3600 = 1.5. The streams are still
    // open when the files are read back, so a record has to reach its file within this call.
    s.writePredefinedSaltOutputs(5400);

    EXPECT_EQ("1.50000      1058.44  1058.44  1058.44 ", lastLine("salt_rho.out"));
    EXPECT_EQ("1.50000      0.8000  0.8000  0.8000 ", lastLine("salt_eta.out"));
    EXPECT_EQ("1.50000     9.0000000000e-02", lastLine("salt_mass_integral_NaCl.out"));  // 9 kg/m3 x 0.01 m3
    // each element reports the largest Peclet number of its inner sides
    EXPECT_EQ("1.50000     0.00e+00 4.20e+01 4.20e+01 ", lastLine("salt_Pe.out"));
}

TEST_F(SaltOutputs, twoDimensionalConstructionsWriteBinaryFieldRecords) {
    // Replaces the three cells from SetUp. The discretisation must be changed along with the grid,
    // or run() would fill in the one for a single row.
    grid({0.01, 0.01}, {0.01, 0.01});
    disc({0.01, 0.01}, {0.01, 0.01});
    run("Na Cl SO4 NaCl");
    // Three ions with three files each make 9, the one solid adds 3, the solution as a whole 4,
    // and the mixture model's salt_charge.out brings the total to 17.
    ASSERT_EQ(17u, s.m_saltOutputStreams.size());
    EXPECT_EQ(17u, folder.entries().size());
    const std::size_t rho = read("salt_rho.out").size();
    const std::size_t integral = read("salt_mass_integral_NaCl.out").size();
    s.writePredefinedSaltOutputs(3600);
    // A binary record is the time followed by one value per element: 1 + 4 numbers of 8 bytes, 40
    // bytes in all.
    EXPECT_EQ(rho + 5 * sizeof(double), read("salt_rho.out").size());
    // The integral is a single number per record and stays text, even where the fields are binary.
    EXPECT_EQ("1.00000     0.0000000000e+00", lastLine("salt_mass_integral_NaCl.out"));
    EXPECT_LT(integral, read("salt_mass_integral_NaCl.out").size());
    EXPECT_LT(0u, read("salt_charge.out").size());
}

TEST_F(SaltOutputs, continuedRunAppendsToTheFilesItBegan) {
    run("NaCl(aq) NaCl");
    s.writePredefinedSaltOutputs(3600);
    const std::string rho = read("salt_rho.out");
    // Drops the streams of the first run, so that the ten counted below are those of the continued
    // one.
    s.m_saltOutputStreams.clear();
    std::filesystem::remove(folder.file("salt_eta.out"));

    s.m_saltLib.clear();
    s.m_saltSpecies.clear();
    messages.entries.clear();
    s.m_t = 3600;   // the restart time: the records up to it stay
    run("NaCl(aq) NaCl", true);
    ASSERT_EQ(10u, s.m_saltOutputStreams.size());
    s.writePredefinedSaltOutputs(7200);
    const std::string continued = read("salt_rho.out");
    // Header and first record must survive byte for byte, and the new record at 7200 s, 2 h, must
    // follow at once, with no second header in between.
    EXPECT_EQ(rho, continued.substr(0, rho.size()));
    EXPECT_EQ(0u, continued.substr(rho.size()).find("2.00000"));
    // the missing file is made again, with its header, in its place
    const std::string created = "      .Output file '" + folder.file("salt_eta.out")
                                + "' does not exist. Creating new file...\n";
    int reported = 0;
    for (const Entry & e : messages.ofType(ZBL::MSG_PROGRESS))
        reported += e.text == created ? 1 : 0;
    EXPECT_EQ(1, reported);
    EXPECT_EQ(0u, lastLine("salt_eta.out").find("2.00000"));
}

TEST_F(SaltOutputs, aRecordThatCannotBeWrittenStopsTheRun) {
    run("NaCl(aq) NaCl");
    // Puts one of the ten streams into a failed state, as a full disk would. One lost record is
    // enough to stop the run.
    s.m_saltOutputStreams.at(1)->setstate(std::ios::badbit);
    EXPECT_NE("<no exception>", exceptionText([&] { s.writePredefinedSaltOutputs(3600); }));
}

TEST_F(SaltOutputs, saltQuantitiesOfOutputFiles) {
    run("NaCl(aq) NaCl");
    s.m_outputFormats.resize(1);
    MorOutputFormat & fmt = s.m_outputFormats[0];
    fmt.type = MorOutputFormat::FIELD;
    fmt.valueUnit = ZBL::Unit("kg/m3");
    fmt.timeUnit = ZBL::Unit("s");
    s.m_outputFiles.resize(1);
    MORVENA::MorOutputFile & file = s.m_outputFiles[0];
    file.format = &fmt;
    for (MORVENA::MorElement & el : s.m_elements)
        file.elements.push_back(&el);
    std::ostringstream out;

    fmt.quantity = MorOutputFormat::F_SALTMOLAL;
    file.speciesIndex = 1;
    // Index 1 is the solid NaCl, which has no molality.
    test_support::expectError([&] { s.writeSaltOutputs(0, file, out); },
                              "Invalid input data, solution species for molality output expected!",
                              "[MorvenaCvodeSolver::writeSaltOutputs]");
    fmt.quantity = MorOutputFormat::F_SALTMOLNUM;
    // The amount of substance is the mass divided by the molar mass, so a zero has to be refused
    // before it yields an infinite value.
    s.m_molarMasses[1] = 0;
    try {
        s.writeSaltOutputs(0, file, out);
        ADD_FAILURE() << "no error";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string("[MorvenaCvodeSolver::writeSaltOutputs]  Invalid molar mass in salt database for salt "
                              "species 'NaCl'!"), ex.what());
    }
    fmt.quantity = MorOutputFormat::F_SALT;
    s.m_ms[2][1] = 7.5;
    s.writeSaltOutputs(0, file, out);
    EXPECT_NE(std::string::npos, out.str().find("7.5"));
    fmt.quantity = MorOutputFormat::F_TEMPER;
    // A quantity that is no salt quantity gives a warning and no exception, unlike the two wrong
    // inputs above.
    s.writeSaltOutputs(0, file, out);
    EXPECT_EQ("This salt related output is not yet supported!", messages.ofType(ZBL::MSG_WARNING).back().text);
}


// --- initial salt state ------------------------------------------------------------------------

class SaltInitialState : public SaltSetup {};

TEST_F(SaltInitialState, solutionContentFillsWaterAndSalt) {
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {1});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
    saltRun("NaCl(aq) NaCl");
    initialState();
    EXPECT_NEAR(100, s.m_wv[0], 1e-12);
    // The solution weighs 1000 + 58.443 kg/m3 and fills 0.1 of the volume, 105.8443 kg/m3 in all.
    // This splits into 100 of water and 5.8443 of salt, which are the two values checked.
    EXPECT_NEAR(0.1 * 1000 * M_NACL, s.m_ms[0][0], 1e-12);
    EXPECT_EQ(0.0, s.m_ms[0][1]);
    EXPECT_NEAR(1000 + 1000 * M_NACL, s.m_saltSolutions[0]->m_density, 1e-9);
    // default temperature 20 C, energy referred to 23 C
    EXPECT_NEAR((4180 * 100 + s.m_rhoCe[0]) * (293.15 - 296.15), y[0], 1e-6);
}

TEST_F(SaltInitialState, solutionDensityFromTheIonInteractionModel) {
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {1});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
    saltRun("NaCl(aq) NaCl", true);
    initialState();
    const SaltSolution & brine = *s.m_saltSolutions[0];
    // The tolerance of 3 is narrow enough to tell the model's density from the 1058.443 that the
    // simple rule gives for the same solution in the test above.
    EXPECT_NEAR(1038, brine.m_density, 3);     // 1 mol/kg NaCl at 20 C
    EXPECT_EQ(293.15, brine.m_densityTemperature);
    // Salt and water are two shares of one solution mass, so together they make up the density
    // times 0.1.
    EXPECT_NEAR(brine.m_density * 0.1 * brine.m_massFraction, s.m_ms[0][0], 1e-12);
    EXPECT_NEAR(brine.m_density * 0.1 * (1 - brine.m_massFraction), s.m_wv[0], 1e-12);
}

TEST_F(SaltInitialState, refusedAndWarnedConditions) {
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {1});
    // The conditions are named in the order of these calls, so this one is 'I1' and the last 'I6',
    // as the messages below expect. The content of 0 is intended and is corrected further down.
    MorInitialCond & content = initial(MorInitialCond::SOLCONT, 0, "m3/m3", "brine");
    MorInitialCond & cold = initial(MorInitialCond::TEMPER, 240, "K");
    MorInitialCond & mass = initial(MorInitialCond::SOLMASS, 10, "kg/m3", "brine");
    MorInitialCond & first = initial(MorInitialCond::SALTMASS, 1, "kg/m3", "NaCl");
    MorInitialCond & second = initial(MorInitialCond::SALTMASS, 2, "kg/m3", "NaCl");
    MorInitialCond & gold = initial(MorInitialCond::SALTMASS, 2, "kg/m3", "Gold");
    saltRun("NaCl(aq) NaCl");
    MORVENA::MorElement & el = s.m_elements[0];
    // Replaces the whole list of element 0 and fills its state anew. The solver is the same
    // throughout, so solution densities carry over from one call to the next.
    const auto init = [&](std::vector<MorInitialCond *> conds) {
        el.initialConds.assign(conds.begin(), conds.end());
        return exceptionText([&] { s.initialConditionsHMS(0); });
    };

    // a solution content of 0 leaves the solution undefined
    EXPECT_EQ("Solution content 0 m3/m3 of initial condition 'I1' is not positive!", init({&content}));
    // The refusal comes before the density is updated, so the solution still has its starting
    // value.
    EXPECT_EQ(1000.0, s.m_saltSolutions[0]->m_density);
    // 240 K is -33.15 C and lies below the lower limit, while the 250 K tried next, -23.15 C, is
    // accepted.
    EXPECT_EQ("Temperature in element 0 out of range, -30 C < T < 100 C !", init({&cold}));
    cold.value.value = 250;
    EXPECT_EQ("<no exception>", init({&cold}));
    cold.value.value = 380;
    EXPECT_EQ("<no exception>", init({&cold}));
    content.value.value = 0.1;
    EXPECT_EQ("Solution mass is not a supported initial condition yet!", init({&mass, &content}));

    messages.entries.clear();
    EXPECT_EQ("<no exception>", init({&first, &second}));
    // The later condition replaces the earlier one: the result is 2, not the sum of 3, and the
    // warning names the later condition, 'I5'.
    EXPECT_EQ(2.0, s.m_ms[0][1]);
    ASSERT_EQ(1u, messages.ofType(ZBL::MSG_WARNING).size());
    EXPECT_EQ("Salt mass initial condition 'I5' overwrites previous salt mass assignment for species 'NaCl'!",
              messages.ofType(ZBL::MSG_WARNING)[0].text);
    EXPECT_EQ("Species with ID name 'Gold' used in initial condition 'I6' is not defined for this simulation. "
              "Check the species list in the salt simulation options!", init({&gold}));

    // without a solution condition at 23 C the energy density is 0
    cold.value.value = 296.15;
    EXPECT_EQ("<no exception>", init({&cold}));
    EXPECT_EQ(0.0, s.m_U[0]);
}


// --- decomposition and flows ---------------------------------------------------------------------

class SaltRules : public SaltFixture {
public:
    // Goes through the set-up and the initial state once, so that the state and flux arrays have
    // their sizes. The tests then overwrite single elements through decompose().
    void SetUp() override {
        materials({exampleMaterialText("Brick_1")});
        grid({0.01, 0.01, 0.01}, {1.0});
        saltRun("NaCl(aq) NaCl");
        initialState();
    }
    /*! Decomposes element \a e at the given state (energy 0: 296.15 K). */
    int decompose(unsigned int e, double mwv, double dissolved, double solid = 0) {
        s.m_U[e] = 0;
        s.m_wv[e] = mwv;
        // The row must keep one entry per species in the order of the list, the dissolved salt
        // before the solid.
        s.m_ms[e] = {dissolved, solid};
        return s.decomposeHMS(e);
    }
};

TEST_F(SaltRules, decompositionClipsAndKeepsTheFlowFactorPositive) {
    s.m_flowResistanceFactor = 0.02;
    // 58.443 kg/m3 of salt in 100 kg/m3 of water is 10 mol/kg, and the flow factor becomes 1 -
    // 0.02 x 10 = 0.8.
    ASSERT_EQ(0, decompose(0, 100, 10 * M_NACL * 100));
    EXPECT_NEAR(10, s.m_molalSingleSalt[0], 1e-12);
    EXPECT_NEAR(0.8, s.m_flowReductionFactor[0], 1e-12);
    EXPECT_EQ(296.15, s.m_T[0]);

    // a factor that would reverse the liquid flow is kept at its minimum
    messages.entries.clear();
    s.m_flowResistanceFactor = 0.12;
    ASSERT_EQ(0, decompose(0, 100, 10 * M_NACL * 100));
    // Here the rule gives 1 - 0.12 x 10 = -0.2, the value quoted in the warning, and 0.001 is
    // stored in its place.
    EXPECT_EQ(0.001, s.m_flowReductionFactor[0]);
    EXPECT_EQ("Flow reduction factor (viscosity effect) in element 0 is too small, f = -0.2!",
              messages.ofType(ZBL::MSG_WARNING).back().text);

    messages.entries.clear();
    ASSERT_EQ(0, decompose(1, 5e-5, 0, -5e-6));
    EXPECT_EQ(5e-5, s.m_wv[1]);
    // A slightly negative solid mass of -5e-6 is set to 0 without a message of its own. The -1e-4
    // below is set to 0 as well, but reported. The number in that message counts solids alone, so
    // #0 is column 1 of the masses.
    EXPECT_EQ(0.0, s.m_ms[1][1]);
    ASSERT_EQ(1u, messages.ofType(ZBL::MSG_WARNING).size());
    EXPECT_EQ(0u, messages.ofType(ZBL::MSG_WARNING)[0].text.find("Moisture/water mass = 5e-05 < 1e-5 in element 1"));
    ASSERT_EQ(0, decompose(1, 5e-5, 1e-6, -1e-4));
    EXPECT_EQ(0.0, s.m_ms[1][1]);
    EXPECT_EQ("Negative salt mass in element 1, solid salt species #0, concentration -0.0001 kg/m3.",
              messages.ofType(ZBL::MSG_WARNING)[1].text);
    // the dry element's molality uses the smallest water mass, not its own
    EXPECT_NEAR(1e-6 / (M_NACL * 1e-4), s.m_molalSingleSalt[1], 1e-12);
    EXPECT_TRUE(std::isfinite(s.m_solutionDensity[1]));
}

TEST_F(SaltRules, sideFluxesPecletNumbersAndTheSolutionFlowUnit) {
    MORVENA::MorSide & side = *s.m_elements[0].rightSide;
    // An area other than 1 shows whether a flux is meant per square metre or for the whole side.
    side.area = 2;
    const unsigned int k = static_cast<unsigned int>(side.number);
    ASSERT_EQ(0, decompose(0, 100, 0.5));
    ASSERT_EQ(0, decompose(1, 100, 0.5));
    // equal concentrations and no flow
    s.m_solutionMassFlux[k] = 0;
    s.calculateSaltSideFlux(side);
    // Without flow and without a concentration difference the number would be 0 / 0, so it is set
    // to 1.
    EXPECT_EQ(1.0, s.m_pecletNumber[k]);
    EXPECT_EQ(0.0, s.m_saltFlux[k][0]);
    // pure advection: the salt share of the upstream solution, over the side
    s.m_solutionMassFlux[k] = 1e-6;
    s.calculateSaltSideFlux(side);
    // With nothing diffusing the ratio has no upper bound and is held at 1e5. The opposite case
    // further down, diffusion without flow, is held at 1e-5.
    EXPECT_EQ(1e5, s.m_pecletNumber[k]);
    // The carried share is 0.5 / 100.5 of the solution, about 0.005, and the factor 2 is the side
    // area.
    EXPECT_NEAR(1e-6 * 0.5 / 100.5 * 2, s.m_saltFlux[k][0], 1e-20);
    // pure diffusion, with the water going the other way
    ASSERT_EQ(0, decompose(1, 100, 0.1));
    s.m_solutionMassFlux[k] = 0;
    s.calculateSaltSideFlux(side);
    EXPECT_EQ(1e-5, s.m_pecletNumber[k]);
    // Positive means from element 0 to its right neighbour, here from 0.5 down to 0.1 kg/m3.
    // Column 4 of the moisture fluxes holds the equal and opposite mass of water.
    EXPECT_GT(s.m_saltFlux[k][0], 0);
    EXPECT_EQ(-s.m_saltFlux[k][0], s.m_moistureFlux[k][4]);
    // two dry elements exchange no salt by diffusion and produce no NaN
    ASSERT_EQ(0, decompose(0, 0, 0));
    ASSERT_EQ(0, decompose(1, 0, 1e-6));
    s.calculateSaltSideFlux(side);
    EXPECT_EQ(0.0, s.m_saltFlux[k][0]);

    // the solution flow of a whole side: its water and salt parts add up to
    // the solution mass flow, whatever the side area
    ASSERT_EQ(0, decompose(0, 150, 5));
    ASSERT_EQ(0, decompose(1, 50, 1));
    // Computes the solution flow from the two states and so replaces the value set by hand above.
    // It is stored per square metre, hence the factor of the area in the next line.
    s.fieldFluxHMS(side);
    const double G = s.m_solutionMassFlux[k] * side.area;
    ASSERT_GT(G, 0);     // the wetter element feeds the drier one
    // Column 4 is the water displaced by diffusing salt, so its negative is the diffusive part of
    // the salt flux. Subtracting it leaves the salt carried by the flow, whose share is that of
    // the wetter element, 5 / 155.
    const double diffusion = -s.m_moistureFlux[k][4];
    EXPECT_NEAR(G, s.m_moistureFlux[k][3] + (s.m_saltFlux[k][0] - diffusion), 1e-15 * G);
    EXPECT_NEAR(G * 5 / 155, s.m_saltFlux[k][0] - diffusion, 1e-15 * G);
}

TEST_F(SaltRules, boundariesOfOtherKindsAreSkippedWithAWarning) {
    MorBoundaryCond & air = boundary(MorBoundaryCond::AIRPRESS, MorBoundaryCond::EXCHANGE, leftSides());
    messages.entries.clear();
    s.calculate(0, y.data(), ydot.data());
    ASSERT_EQ(1u, messages.ofType(ZBL::MSG_WARNING).size());
    EXPECT_EQ("BC type 'AIRPRESS'not implemented yet! Skipped...\n", messages.ofType(ZBL::MSG_WARNING)[0].text);
    // A skipped condition must leave the flux of its sides at zero, not at a stale value.
    EXPECT_EQ(0.0, s.m_moistureFlux[leftSides()[0]][0]);
    (void)air;
}

// Vapour leaving an element at 23 C takes the latent heat with it, no more:
// the energy density of salt runs is referred to liquid water at 23 C.
TEST_F(SaltRules, evaporationCoolsByTheLatentHeat) {
    for (MORVENA::MorElement & el : s.m_elements)
        el.initialConds.clear();
    assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
    initialState();
    // Air and wall have the same temperature and no heat exchange is defined, so the energy of the
    // element changes through the vapour alone. The dry air at 20 % makes the vapour leave.
    MorClimateCond & T = climate(MorClimateCond::TEMPER, 296.15);
    MorClimateCond & phi = climate(MorClimateCond::RELHUM, 0.2);
    MorBoundaryCond & vapour = boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, leftSides());
    vapour.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 2e-8, "s/m");
    vapour.climateConds[MorClimateCond::TEMPER] = &T;
    vapour.climateConds[MorClimateCond::RELHUM] = &phi;
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    ASSERT_LT(ydot[1], 0);
    // The heat of liquid water, taken with the temperature in kelvin, is subtracted from the
    // vapour's enthalpy, which leaves the heat of the phase change. The first two rates belong to
    // element 0, energy and then moisture, so their ratio must equal this value.
    const double latent = MORVENA_SOLVER_LIB::vapourEnthalpy(296.15) - ZBL::HEAT_CAPACITY_WATER * 296.15;
    EXPECT_NEAR(latent * ydot[1], ydot[0], 1e-9 * std::fabs(ydot[0]));
}

TEST_F(SaltRules, largeSupersaturationsGiveFiniteCrystallisationRates) {
    std::vector<double> q(2);
    double qMoisture = 0;
    // The last value is infinite, so the rate has to be limited before it is used; otherwise
    // infinity would reach the balances.
    for (double S : {2.0, 50.0, 1e3, 1e8, std::numeric_limits<double>::infinity()}) {
        s.m_saltLib.calculateReactionRates(0, 296.15, {1.0, 1.0}, 100, {S}, {3.6}, 0.5, 0.1, 0.1, q, qMoisture);
        EXPECT_TRUE(std::isfinite(q[0]) && std::isfinite(q[1])) << S;
        EXPECT_GT(q[1], 0) << S;
        // Compared exactly, because a difference between the two rates would create or destroy
        // salt in the course of a run.
        EXPECT_EQ(-q[0], q[1]) << S;        // dissolved salt becomes halite, mass for mass
    }
}

} // namespace
