#ifndef TESTS_SOLVER_SALTFIXTURE_H
#define TESTS_SOLVER_SALTFIXTURE_H

// A hand-built salt run: the grid and materials of PhysicsFixture, the
// example salt database, solution definitions and initial conditions, and
// the salt module set up as the solver's initialisation does it.

#include <filesystem>
#include <string>
#include <vector>

#include "model/MorProject.h"

#include "solver/SaltSolution.h"

#include "tests/solver/PhysicsFixture.h"

namespace salt_test {

using physics_test::materialText;
using physics_test::exampleMaterialText;

const unsigned long ENERGY = 1, MOISTURE = 2, SALT = 16;

/*! Path of the example salt database. */
inline std::string exampleSaltDatabase() {
    return (std::filesystem::path(MORVENA_SOURCE_DIR) / "examples" / "salt" / "salt.sdb").string();
}

/*! A material that stores the solution linearly over the relative humidity
    up to \a thetaEff and moves no liquid (water-tight) and next to no vapour:
    salt moves only by diffusion in the pore solution. */
inline std::string stillPoreMaterial(double thetaEff) {
    const std::string te = std::to_string(thetaEff);
    return materialText("Still pores", 1000, 1000, 1, thetaEff + 0.05, thetaEff, "WATER_TIGHT",
                        "[MOISTURE_STORAGE]\n"
                        "  FUNCTION = Theta_l(RH)\n"
                        "      0  0.5  1\n"
                        "      0  " + std::to_string(thetaEff / 2) + "  " + te + "\n"
                        "[MOISTURE_TRANSPORT]\n"
                        "  FUNCTION = lgKv(Theta_l)\n"
                        "      0  " + te + "\n"
                        "      -20  -20\n");
}

class SaltFixture : public physics_test::PhysicsFixture {
public:
    MORVENA::MorProject project;

    SaltFixture() {
        // conditions point into these lists
        project.conditions.solutionDefinitions.reserve(8);
        s.m_initialConds.reserve(16);
        s.m_boundaryConds.reserve(16);
        s.m_climateConds.reserve(16);
    }

    /*! A solution definition of the project. */
    MORVENA::MorSolutionDefinition & solution(const std::string & name, int type,
                                              const std::vector<std::string> & species,
                                              const std::vector<double> & concentrations)
    {
        project.conditions.solutionDefinitions.emplace_back();
        MORVENA::MorSolutionDefinition & d = project.conditions.solutionDefinitions.back();
        d.name = name;
        d.concentrationType = static_cast<MORVENA::MorSolutionDefinition::concentration_t>(type);
        d.speciesNames = species;
        d.speciesConcentrations = concentrations;
        return d;
    }

    /*! An initial condition of the run (not yet assigned to elements). */
    MORVENA::MorInitialCond & initial(MORVENA::MorInitialCond::condition_t type, double value, const std::string & unit,
                                      const std::string & referenced = "")
    {
        EXPECT_LT(s.m_initialConds.size(), s.m_initialConds.capacity());
        s.m_initialConds.emplace_back();
        MORVENA::MorInitialCond & ic = s.m_initialConds.back();
        ic.type = type;
        ic.name = "I" + std::to_string(s.m_initialConds.size());
        ic.value.set("VALUE", value, unit);
        ic.referencedName = referenced;
        return ic;
    }

    /*! Assigns \a ic to every element. */
    void assignEverywhere(MORVENA::MorInitialCond & ic) {
        for (MORVENA::MorElement & el : s.m_elements)
            el.initialConds.push_back(&ic);
    }

    /*! The salt settings of the project and of the solver's copy. */
    void settings(const std::string & species, bool useDensity = false) {
        project.init.balanceEquations = std::bitset<MORVENA::MorInit::NUM_BE>(ENERGY | MOISTURE | SALT);
        project.init.saltSettings.saltDatabase = exampleSaltDatabase();
        project.init.saltSettings.speciesDefinition = species;
        project.init.saltSettings.useDensity = useDensity;
        s.m_init = project.init;
        s.m_useSolutionDensity = useDensity;
        s.m_pitzerDensityAlways = project.init.saltSettings.usePitzerDensitySingleSalt;
        s.m_nElements = static_cast<int>(s.m_elements.size());
        s.m_nSides = static_cast<int>(s.m_sides.size());
    }

    /*! The salt module set-up; false with its error text in \a errmsg. */
    bool setUp(std::string & errmsg) { return s.initSaltModule(project, errmsg); }

    /*! Salt settings, salt module and the arrays and state vector of a heat,
        moisture and salt run. */
    void saltRun(const std::string & species, bool useDensity = false) {
        settings(species, useDensity);
        std::string errmsg;
        ASSERT_TRUE(setUp(errmsg)) << errmsg << messageTexts(ZBL::MSG_ERROR);
        prepare(ENERGY | MOISTURE | SALT);
        s.m_useSolutionDensity = useDensity;
    }

    /*! The texts of the captured messages of \a type, one per line. */
    std::string messageTexts(ZBL::msg_type_t type) const {
        std::string t;
        for (const test_support::MessageCapture::Entry & e : messages.ofType(type))
            t += "\n" + e.text;
        return t;
    }

    /*! Total salt (dissolved and solid, all species) of the state y, kg. */
    double totalSalt() const {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            for (unsigned int k = 0; k < s.m_saltSpeciesCount; ++k)
                sum += y[el.number * s.m_nEquations + 2 + k] * el.volume;
        return sum;
    }
};

} // namespace salt_test

#endif // TESTS_SOLVER_SALTFIXTURE_H
