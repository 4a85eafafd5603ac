#ifndef TESTS_SOLVER_PHYSICSFIXTURE_H
#define TESTS_SOLVER_PHYSICSFIXTURE_H

// A solver object with a hand-built grid, synthetic materials and constant
// climate, for tests of the physics against known answers: the grid is a
// rectangle of columns and rows (numbered along the shorter direction, so
// that the band stays narrow), every element 1 m deep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/MorConditions.h"

#include "solver/MorvenaCvodeSolver.h"

#include "tests/solver/SideLinks.h"
#include "tests/support/MessageCapture.h"

namespace physics_test {

using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;

/*! Text of a material with constant dry properties. \a extra holds further
    lines (flags in "[IDENTIFICATION]" go in \a flags, sections after the
    base parameters in \a sections). */
inline std::string materialText(const std::string & name, double rho, double ce, double lambda, double thetaPor,
                                double thetaEff, const std::string & flags = "", const std::string & sections = "")
{
    std::string t = "[IDENTIFICATION]\n  NAME = EN: " + name + "\n";
    if (!flags.empty())
        t += "  FLAGS = " + flags + "\n";
    t += "[STORAGE_BASE_PARAMETERS]\n"
         "  RHO = " + std::to_string(rho) + " kg/m3\n"
         "  CE = " + std::to_string(ce) + " J/kgK\n"
         "  THETA_POR = " + std::to_string(thetaPor) + " m3/m3\n"
         "  THETA_EFF = " + std::to_string(thetaEff) + " m3/m3\n"
         "[TRANSPORT_BASE_PARAMETERS]\n"
         "  LAMBDA = " + std::to_string(lambda) + " W/mK\n"
         "  MEW = 10 -\n";
    return t + sections;
}

/*! A hygroscopic, water-tight material whose water content rises linearly
    with the relative humidity (theta = slope * phi) and whose vapour
    permeability is constant (\a kv in s). */
inline std::string linearSorptionMaterial(const std::string & name, double slope, double kv) {
    const std::string lgKv = std::to_string(std::log10(kv));
    return materialText(name, 1000, 1000, 1, 0.5, slope, "WATER_TIGHT",
                        "[MOISTURE_STORAGE]\n"
                        "  FUNCTION = Theta_l(RH)\n"
                        "      0  0.5  1\n"
                        "      0  " + std::to_string(slope / 2) + "  " + std::to_string(slope) + "\n"
                        "[MOISTURE_TRANSPORT]\n"
                        "  FUNCTION = lgKv(Theta_l)\n"
                        "      0  " + std::to_string(slope) + "\n"
                        "      " + lgKv + "  " + lgKv + "\n");
}

/*! An example material's text (without the file header). */
inline std::string exampleMaterialText(const std::string & stem) {
    std::ifstream in(std::filesystem::path(MORVENA_SOURCE_DIR) / "examples" / "materials" / (stem + ".m6"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(text.find('['));
}

class PhysicsFixture : public ::testing::Test {
public:
    MorvenaCvodeSolver s;
    test_support::MessageCapture messages;

    /*! Reads the materials (texts) into the solver's material list. */
    void materials(const std::vector<std::string> & texts) {
        s.m_materials.assign(texts.size(), MORVENA::MaterialDescription());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            s.m_materials[i].readASCII(texts[i]);
            s.m_materials[i].prepareCalculation();
        }
    }

    /*! Builds the grid of columns of widths \a dx and rows of heights \a dy
        (m); \a materialOf gives the material index of a column and row
        (-1: no material). */
    void grid(const std::vector<double> & dx, const std::vector<double> & dy,
              const std::function<int(int, int)> & materialOf = [](int, int) { return 0; })
    {
        const int nx = static_cast<int>(dx.size());
        const int ny = static_cast<int>(dy.size());
        const bool columnWise = nx >= ny;   // number along the shorter direction
        const int n = nx * ny;
        s.m_elements.assign(n, MORVENA::MorElement());
        std::vector<int> number(n);
        double height = 0;
        for (double h : dy)
            height += h;
        double x0 = 0;
        for (int c = 0; c < nx; ++c) {
            double top = height;
            for (int r = 0; r < ny; ++r) {
                const int k = columnWise ? c * ny + r : r * nx + c;
                number[c * ny + r] = k;
                MORVENA::MorElement & el = s.m_elements[k];
                el.number = k;
                el.x = c;
                el.y = r;
                el.dx = dx[c];
                el.dy = dy[r];
                el.dz = 1;
                el.xCenter = x0 + dx[c] / 2;
                el.yCenter = top - dy[r] / 2;
                el.volume = dx[c] * dy[r];
                const int m = materialOf(c, r);
                el.material = m < 0 ? nullptr : &s.m_materials[m];
                top -= dy[r];
            }
            x0 += dx[c];
        }
        s.m_bandWidth = static_cast<unsigned int>(columnWise ? ny : nx);
        auto at = [&](int c, int r) -> MORVENA::MorElement * {
            if (c < 0 || c >= nx || r < 0 || r >= ny)
                return nullptr;
            return &s.m_elements[number[c * ny + r]];
        };
        // vertical sides (between columns), then horizontal ones
        s.m_sides.clear();
        s.m_sides.reserve((nx + 1) * ny + nx * (ny + 1));
        for (int c = 0; c <= nx; ++c)
            for (int r = 0; r < ny; ++r)
                addSide(at(c - 1, r), at(c, r), false, dy[r]);
        for (int r = 0; r <= ny; ++r)
            for (int c = 0; c < nx; ++c)
                addSide(at(c, r - 1), at(c, r), true, dx[c]);
    }

    /*! Sizes the arrays for the balance equations \a be (bits of MorInit:
        ENERGY 1, MOISTURE 2, ICE 4, AIR 8); default conditions 20 C, 80 %. */
    void prepare(unsigned long be) {
        s.m_init.balanceEquations = std::bitset<MORVENA::MorInit::NUM_BE>(be);
        s.m_nElements = static_cast<int>(s.m_elements.size());
        s.m_nSides = static_cast<int>(s.m_sides.size());
        s.m_sideContactParameters.assign(s.m_sides.size(), std::vector<double>(16, 0.0));
        s.allocateArrays();
        for (MORVENA::MorElement & el : s.m_elements)
            if (el.material != nullptr)
                s.m_rhoCe[el.number] = el.material->m_paraStorage[MM::Material::MP_RHO].value
                                       * el.material->m_paraStorage[MM::Material::MP_CE].value;
        s.m_defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE].set("DEFAULT_TEMPERATURE", 293.15, "K");
        s.m_defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM].set("DEFAULT_RELHUM", 0.8, "---");
        s.initSolutionVector();
        n = static_cast<long>(s.m_nElements) * s.m_nEquations;
        y.assign(n, 0.0);
        ydot.assign(n, 0.0);
    }

    /*! A constant climate condition (value in base SI units). Reserve the
        list first: conditions point into it. */
    MORVENA::MorClimateCond & climate(MORVENA::MorClimateCond::condition_t type, double value) {
        EXPECT_LT(s.m_climateConds.size(), s.m_climateConds.capacity());
        s.m_climateConds.emplace_back();
        MORVENA::MorClimateCond & cc = s.m_climateConds.back();
        cc.type = type;
        cc.kind = MORVENA::MorClimateCond::CONSTANT;
        cc.name = "climate " + std::to_string(s.m_climateConds.size());
        cc.currentValue = value;
        return cc;
    }

    /*! A boundary condition active for the whole run, assigned to \a sides. */
    MORVENA::MorBoundaryCond & boundary(MORVENA::MorBoundaryCond::condition_t type,
                                        MORVENA::MorBoundaryCond::kind_t kind, const std::vector<int> & sides) {
        EXPECT_LT(s.m_boundaryConds.size(), s.m_boundaryConds.capacity());
        s.m_boundaryConds.emplace_back();
        MORVENA::MorBoundaryCond & bc = s.m_boundaryConds.back();
        bc.type = type;
        bc.kind = kind;
        bc.name = "B" + std::to_string(s.m_boundaryConds.size());
        bc.initActivePeriod(1e12);
        for (int i : sides)
            s.m_sides[i].boundaryConds.push_back(&bc);
        return bc;
    }

    /*! Boundary sides on the left (right) edge of the grid, top to bottom. */
    std::vector<int> leftSides() const { return edgeSides([](const MORVENA::MorSide & sd) { return !sd.horizontal && sd.element1 == nullptr; }); }
    std::vector<int> rightSides() const { return edgeSides([](const MORVENA::MorSide & sd) { return !sd.horizontal && sd.element2 == nullptr; }); }
    std::vector<int> topSides() const { return edgeSides([](const MORVENA::MorSide & sd) { return sd.horizontal && sd.element1 == nullptr; }); }
    std::vector<int> bottomSides() const { return edgeSides([](const MORVENA::MorSide & sd) { return sd.horizontal && sd.element2 == nullptr; }); }

    /*! Initial state of the solver into y. */
    void initialState() { s.setInitialFields(y.data()); }

    /*! Integrates from the solver's m_t to \a tEnd with CVODE (BDF, the
        driver's direct solver of s.m_linearSolverKind with its Jacobian by
        differences), as the driver does. Relative tolerance
        \a rtol; absolute tolerances \a atolU (energy) and \a atolM (moisture).
        \a perStep, when given, is called after every step with the time. */
    void integrate(double tEnd, double rtol = 1e-7, double atolU = 1, double atolM = 1e-7,
                   const std::function<void(double)> & perStep = nullptr)
    {
        N_Vector yv = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
        N_Vector atol = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
        std::copy(y.begin(), y.end(), MORVENA_SOLVER_LIB::nvData(yv));
        double * a = MORVENA_SOLVER_LIB::nvData(atol);
        for (long i = 0; i < n; ++i) {
            const int k = static_cast<int>(i % s.m_nEquations);
            a[i] = ((s.m_combination & MorvenaCvodeSolver::BE_H) && k == 0) ? atolU : atolM;
        }
        void * mem = MORVENA_SOLVER_LIB::CVodeCreate(CV_BDF, CV_NEWTON);
        ASSERT_NE(nullptr, mem);
        s.m_cvodeMem = mem;   // freed by the solver's reset
        ASSERT_EQ(CV_SUCCESS, MORVENA_SOLVER_LIB::CVodeMalloc(mem, MORVENA_SOLVER_LIB::morvenaCvodeRhs, s.m_t, yv,
                                                               CV_SV, rtol, atol));
        MORVENA_SOLVER_LIB::CVodeSetFdata(mem, &s);
        MORVENA_SOLVER_LIB::CVodeSetMaxNumSteps(mem, 10000000);
        MORVENA_SOLVER_LIB::CVodeSetStopTime(mem, tEnd);
        ASSERT_TRUE(s.initLinearSolver());
        double t = s.m_t;
        while (t < tEnd) {
            const int r = MORVENA_SOLVER_LIB::CVode(mem, tEnd, yv, &t, perStep ? CV_ONE_STEP : CV_NORMAL);
            ASSERT_GE(r, 0) << "CVode failed at t = " << t;
            s.m_t = t;
            if (perStep) {
                std::copy(MORVENA_SOLVER_LIB::nvData(yv), MORVENA_SOLVER_LIB::nvData(yv) + n, y.begin());
                perStep(t);
            }
        }
        std::copy(MORVENA_SOLVER_LIB::nvData(yv), MORVENA_SOLVER_LIB::nvData(yv) + n, y.begin());
        MORVENA_SOLVER_LIB::CVodeGetNumSteps(mem, &steps);
        MORVENA_SOLVER_LIB::CVodeFree(&s.m_cvodeMem);
        MORVENA_SOLVER_LIB::N_VDestroy_Serial(yv);
        MORVENA_SOLVER_LIB::N_VDestroy_Serial(atol);
        // state variables of the final state
        ASSERT_EQ(0, s.update(t, y.data()));
    }

    long n = 0;
    long steps = 0;
    std::vector<double> y;
    std::vector<double> ydot;

private:
    void addSide(MORVENA::MorElement * e1, MORVENA::MorElement * e2, bool horizontal, double length) {
        if (e1 != nullptr && e1->material == nullptr)
            e1 = nullptr;
        if (e2 != nullptr && e2->material == nullptr)
            e2 = nullptr;
        if (e1 == nullptr && e2 == nullptr)
            return;
        s.m_sides.emplace_back();
        MORVENA::MorSide & sd = s.m_sides.back();
        sd.number = static_cast<int>(s.m_sides.size()) - 1;
        sd.horizontal = horizontal;
        sd.element1 = e1;
        sd.element2 = e2;
        sd.area = length;
        test_support::linkSide(sd);
    }

    std::vector<int> edgeSides(const std::function<bool(const MORVENA::MorSide &)> & pick) const {
        std::vector<int> r;
        for (const MORVENA::MorSide & sd : s.m_sides)
            if (pick(sd))
                r.push_back(sd.number);
        return r;
    }
};

} // namespace physics_test

#endif // TESTS_SOLVER_PHYSICSFIXTURE_H
