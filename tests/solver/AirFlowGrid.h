#ifndef TESTS_SOLVER_AIRFLOWGRID_H
#define TESTS_SOLVER_AIRFLOWGRID_H

// A small rectangular calculation grid (elements and sides linked as the
// calculation setup links them) with air-permeable test materials, for the
// air-flow and boundary-module tests.

#include <memory>
#include <vector>

#include "materials/MaterialIdentification.h"

#include "model/MaterialDescription.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorElement.h"
#include "model/MorSide.h"

#include "tests/solver/SideLinks.h"

namespace test_support {

/*! A material with the constant air permeability \a kg (s) at low moisture. */
inline std::unique_ptr<MORVENA::MaterialDescription> airPermeableMaterial(double kg, bool airTight = false) {
    std::unique_ptr<MORVENA::MaterialDescription> m(new MORVENA::MaterialDescription);
    m->m_airTransport[0].modelType = 1;
    m->m_airTransport[0].kg = kg;
    m->m_airTransport[0].thetaSat = 0.5;
    if (airTight)
        m->m_identification.flags |= MM::MaterialIdentification::AIR_TIGHT;
    return m;
}

/*! Elements numbered row by row (number = row * columns + column), every
    element of the same material; dz = 1 m. Vertical sides come first (row
    by row, left to right), then horizontal sides (grid line by grid line). */
struct TestGrid {
    std::vector<MORVENA::MorElement>    elements;
    std::vector<MORVENA::MorSide>       sides;
    unsigned int                        columns = 0;
    unsigned int                        rows = 0;

    TestGrid(const std::vector<double> & dx, const std::vector<double> & dy, MORVENA::MaterialDescription * mat) {
        columns = static_cast<unsigned int>(dx.size());
        rows = static_cast<unsigned int>(dy.size());
        elements.resize(columns * rows);
        double yTop = 0;
        for (double h : dy)
            yTop += h;
        double y = yTop;
        for (unsigned int r = 0; r < rows; ++r) {
            double x = 0;
            for (unsigned int c = 0; c < columns; ++c) {
                MORVENA::MorElement & e = at(c, r);
                e.number = static_cast<int>(r * columns + c);
                e.x = static_cast<int>(c);
                e.y = static_cast<int>(r);
                e.dx = dx[c];
                e.dy = dy[r];
                e.dz = 1;
                e.xCenter = x + dx[c] / 2;
                e.yCenter = y - dy[r] / 2;
                e.volume = dx[c] * dy[r];
                e.material = mat;
                x += dx[c];
            }
            y -= dy[r];
        }
        sides.reserve(rows * (columns + 1) + columns * (rows + 1));
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned int c = 0; c <= columns; ++c)
                addSide(false, c > 0 ? &at(c - 1, r) : nullptr, c < columns ? &at(c, r) : nullptr);
        for (unsigned int r = 0; r <= rows; ++r)
            for (unsigned int c = 0; c < columns; ++c)
                addSide(true, r > 0 ? &at(c, r - 1) : nullptr, r < rows ? &at(c, r) : nullptr);
    }

    MORVENA::MorElement & at(unsigned int column, unsigned int row) { return elements[row * columns + column]; }
    unsigned int bandWidth() const { return rows > 1 ? columns : 1; }

    MORVENA::MorSide & leftBoundary(unsigned int row) { return *at(0, row).leftSide; }
    MORVENA::MorSide & rightBoundary(unsigned int row) { return *at(columns - 1, row).rightSide; }
    MORVENA::MorSide & topBoundary(unsigned int column) { return *at(column, 0).topSide; }
    MORVENA::MorSide & bottomBoundary(unsigned int column) { return *at(column, rows - 1).bottomSide; }

private:
    void addSide(bool horizontal, MORVENA::MorElement * e1, MORVENA::MorElement * e2) {
        sides.emplace_back();
        MORVENA::MorSide & s = sides.back();
        s.number = static_cast<int>(sides.size() - 1);
        s.horizontal = horizontal;
        s.element1 = e1;
        s.element2 = e2;
        const MORVENA::MorElement * any = e1 != nullptr ? e1 : e2;
        s.area = horizontal ? any->dx : any->dy;
        test_support::linkSide(s);
    }
};

/*! An air-pressure boundary condition of \a kind with the coefficient
    \a coefficient (EXCOEFF for EXCHANGE, AP_FLOWCOEFF for FLOWCOEFF), linked
    to the given climate conditions (either may be null), active always. */
inline MORVENA::MorBoundaryCond airPressureCondition(const char * name, MORVENA::MorBoundaryCond::kind_t kind,
                                                     double coefficient, const MORVENA::MorClimateCond * pressure,
                                                     const MORVENA::MorClimateCond * temperature)
{
    MORVENA::MorBoundaryCond bc;
    bc.name = name;
    bc.type = MORVENA::MorBoundaryCond::AIRPRESS;
    bc.kind = kind;
    if (kind == MORVENA::MorBoundaryCond::EXCHANGE)
        bc.para[MORVENA::MorBoundaryCond::EXCOEFF] = ZBL::Parameter("EXCOEFF", coefficient, "s/m");
    else
        bc.para[MORVENA::MorBoundaryCond::AP_FLOWCOEFF] = ZBL::Parameter("AP_FLOWCOEFF", coefficient, "-");
    bc.climateConds[MORVENA::MorClimateCond::GASPRESS] = pressure;
    bc.climateConds[MORVENA::MorClimateCond::TEMPER] = temperature;
    bc.activeBegin = 0;
    bc.activeEnd = 1e10;
    return bc;
}

/*! A climate condition of \a type whose current value is \a value. */
inline MORVENA::MorClimateCond climateValue(MORVENA::MorClimateCond::condition_t type, double value) {
    MORVENA::MorClimateCond cc;
    cc.type = type;
    cc.currentValue = value;
    return cc;
}

} // namespace test_support

#endif // TESTS_SOLVER_AIRFLOWGRID_H
