// The salt mixture model's extra unknown carried across the restart point:
// written after the element lines, read back to the same bits into every
// element's entry of the state vector (after energy, moisture and the
// species masses), and a restart point without it continued with a warning.
// (A salt run is continued only by the main program's solver, whose own
// tests drive whole runs; here the restart file's lines alone.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/MorvenaCvodeSolver.h"
#include "solver/RestartCarriedStates.h"

#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;
using MORVENA_SOLVER_LIB::RestartCarriedStates;
using test_support::MessageCapture;
using test_support::TempFolder;

/* A solver of three elements in the salt mixture model with two species:
   five unknowns per element, the extra one last. */
void mixtureModel(MorvenaCvodeSolver & s) {
    s.m_combination = MorvenaCvodeSolver::BE_H | MorvenaCvodeSolver::BE_M | MorvenaCvodeSolver::BE_S;
    s.m_singleSaltModel = false;
    s.m_saltSpeciesCount = 2;
    s.m_nElements = 3;
    s.m_nSides = 0;
    s.m_nEquations = 5;
    s.m_virtualCharge.assign(3, 0.0);
}

TEST(RestartCarriedStates, SaltExtraMassComesBackIntoTheStateVector) {
    MorvenaCvodeSolver before;
    mixtureModel(before);
    before.m_virtualCharge = {0.1 + 0.2, -1.0 / 3.0, 2.5e-300};
    std::string text = "3600.000\n1 2 3 \n4 5 6 \n7 8 9 \n10 11 12 \n";
    RestartCarriedStates::append(before, text);
    EXPECT_NE(text.find("\nSALT_EXTRA_MASS "), std::string::npos) << text;
    EXPECT_TRUE(RestartCarriedStates::isStateLine("SALT_EXTRA_MASS 1 2 3"));
    EXPECT_FALSE(RestartCarriedStates::isStateLine("1.5 2 3"));
    EXPECT_FALSE(RestartCarriedStates::isStateLine("INF 2 3")) << "no number reads as a keyword";

    TempFolder dir;
    const std::string path = dir.write("restart.txt", text);
    MorvenaCvodeSolver after;
    mixtureModel(after);
    std::vector<double> y(15, -7.0);
    MessageCapture messages;
    const std::vector<std::string> taken = RestartCarriedStates::restore(after, path, y.data());
    EXPECT_EQ(taken, std::vector<std::string>{"SALT_EXTRA_MASS"});
    EXPECT_EQ(after.m_virtualCharge, before.m_virtualCharge) << "the same bits";
    for (std::size_t e = 0; e < 3; ++e) {
        EXPECT_EQ(y[e * 5 + 4], before.m_virtualCharge[e]) << e;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(y[e * 5 + k], -7.0) << "the element lines are not touched here";
    }
    EXPECT_TRUE(messages.ofType(ZBL::MSG_WARNING).empty());
}

TEST(RestartCarriedStates, SaltExtraMassMissingIsWarnedOfAndStartsAnew) {
    TempFolder dir;
    const std::string path = dir.write("restart.txt", "3600.000\n1 2 3 \n4 5 6 \n7 8 9 \n10 11 12 \n");
    MorvenaCvodeSolver after;
    mixtureModel(after);
    std::vector<double> y(15, 0.0);
    MessageCapture messages;
    EXPECT_TRUE(RestartCarriedStates::restore(after, path, y.data()).empty());
    const auto warnings = messages.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("The restart file '" + path + "' does not carry the extra mass of the salt "
                                    "mixture model"), std::string::npos) << warnings[0].text;
    EXPECT_EQ(y, std::vector<double>(15, 0.0));
}

} // namespace
