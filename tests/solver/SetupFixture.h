#ifndef TESTS_SOLVER_SETUPFIXTURE_H
#define TESTS_SOLVER_SETUPFIXTURE_H

// Small projects built in code for the tests of the calculation set-up, and
// the containers that the set-up fills.

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Path.h"
#include "base/Unit.h"
#include "base/UnitVector.h"

#include "model/MorProject.h"
#include "solver/CalculationSetup.h"

namespace setup_test {

/*! The sixteen containers of one set-up. */
struct Calculation {
    std::vector<MORVENA::MaterialDescription>   materials;
    std::vector<MORVENA::MorWallData>           wallData;
    std::vector<MORVENA::MorClimateCond>        climateConds;
    std::vector<MORVENA::MorBoundaryCond>       boundaryConds;
    std::vector<MORVENA::MorInitialCond>        initialConds;
    std::vector<MORVENA::MorFieldCond>          fieldConds;
    std::vector<MORVENA::MorContactCond>        contactConds;
    std::vector<MORVENA::MorOutputFormat>       outputFormats;
    std::vector<MORVENA::MorOutputFile>         outputFiles;
    std::vector<MORVENA::MorOutputGrid>         outputGrids;
    std::vector<MORVENA::MorElement>            elements;
    std::vector<MORVENA::MorSide>               sides;
    std::vector<std::vector<double> >           contactParameters;
    unsigned int                                bandWidth = 0;
    bool                                        rowWise = false;
    ZBL::Path                                   outputDir;

    /*! Sets \a project up into the containers. */
    void setup(const MORVENA::MorProject & project) {
        MORVENA_SOLVER_LIB::setup_calculation(project, materials, wallData, climateConds, boundaryConds,
                                              initialConds, fieldConds, contactConds, outputFormats, outputFiles,
                                              outputGrids, elements, sides, contactParameters, bandWidth, rowWise,
                                              outputDir);
    }

    /*! The element of grid cell (column, row); null for a cell without one. */
    const MORVENA::MorElement * elementAt(int col, int row) const {
        for (const MORVENA::MorElement & e : elements)
            if (e.x == col && e.y == row)
                return &e;
        return nullptr;
    }
};

/*! A material whose prepared data support the balance equations \a caps
    (bits of MM::Material::BalanceEquation), with identification flags
    \a flags and the effective saturation water content \a thetaEff (not
    given when negative). */
inline MORVENA::MaterialDescription material(const std::string & name,
                                             int caps = MM::Material::BE_ENERGY | MM::Material::BE_VAPOR
                                                        | MM::Material::BE_LIQUID,
                                             unsigned int flags = 0, double thetaEff = 0.4)
{
    struct Prepared : MORVENA::MaterialDescription {
        explicit Prepared(int c) { m_balanceEquationFlags = c; }
    };
    MORVENA::MaterialDescription m = Prepared(caps);
    m.setName(name);
    m.m_identification.flags = flags;
    if (thetaEff >= 0)
        m.m_paraStorage[MM::Material::MP_THETA_EFF] = ZBL::Parameter("THETA_EFF", thetaEff, "m3/m3");
    // the heat storage an energy balance needs
    m.m_paraStorage[MM::Material::MP_RHO] = ZBL::Parameter("RHO", 1000, "kg/m3");
    m.m_paraStorage[MM::Material::MP_CE] = ZBL::Parameter("CE", 1000, "J/kgK");
    return m;
}

/*! An assignment of \a name over columns c1..c2 and rows r1..r2, at the
    sides \a locations (MorSelection::location_t values). */
inline MORVENA::MorSelection assignment(int type, const std::string & name, int c1, int r1, int c2, int r2,
                                        std::initializer_list<int> locations = {})
{
    MORVENA::MorSelection a(static_cast<MORVENA::MorSelection::assignment_t>(type));
    a.name = name;
    a.range.set(c1, r1, c2, r2);
    for (int l : locations)
        a.location.set(static_cast<std::size_t>(l));
    return a;
}

/*! A planar (or, \a rsym, rotationally symmetric) project with the column
    widths \a dx and row heights \a dy (m), one material "M" and its
    results in \a outputFolder. No assignment. */
inline MORVENA::MorProject gridProject(const std::vector<double> & dx, const std::vector<double> & dy,
                                       const std::string & outputFolder, bool rsym = false)
{
    MORVENA::MorProject p;
    p.disc.geometry = rsym ? MORVENA::MorDisc::RSYM : MORVENA::MorDisc::PLANE2D;
    p.disc.xSteps = ZBL::UnitVector(dx.begin(), dx.end(), ZBL::Unit("m"));
    p.disc.ySteps = ZBL::UnitVector(dy.begin(), dy.end(), ZBL::Unit("m"));
    p.materials.push_back(material("M"));
    p.outputs.outputFolder = ZBL::Path(outputFolder);
    return p;
}

/*! \a n equal steps of \a d metres. */
inline std::vector<double> steps(unsigned int n, double d = 0.1) {
    return std::vector<double>(n, d);
}

/*! A heat exchange boundary condition named \a name. */
inline MORVENA::MorBoundaryCond heatExchange(const std::string & name) {
    MORVENA::MorBoundaryCond bc;
    bc.name = name;
    bc.type = MORVENA::MorBoundaryCond::HEATCOND;
    bc.kind = MORVENA::MorBoundaryCond::EXCHANGE;
    bc.para[MORVENA::MorBoundaryCond::EXCOEFF] = ZBL::Parameter("EXCOEFF", 8, "W/m2K");
    return bc;
}

/*! An additional-resistance contact condition with the heat conduction
    resistance \a r (m2K/W). */
inline MORVENA::MorContactCond resistance(const std::string & name, double r) {
    MORVENA::MorContactCond kc;
    kc.name = name;
    kc.condition = MORVENA::MorContactCond::ADDITIONAL_RESISTANCE;
    kc.para[MORVENA::MorContactCond::CP_HEATCONDRES] = ZBL::Parameter("HEATCONDRES", r, "m2K/W");
    return kc;
}

/*! A constant climate condition of quantity \a type. */
inline MORVENA::MorClimateCond constantClimate(const std::string & name, MORVENA::MorClimateCond::condition_t type,
                                               double value, const char * unit)
{
    MORVENA::MorClimateCond cc;
    cc.name = name;
    cc.type = type;
    cc.kind = MORVENA::MorClimateCond::CONSTANT;
    cc.para[MORVENA::MorClimateCond::CP_CONSTVALUE] = ZBL::Parameter("CONSTVALUE", value, unit);
    return cc;
}

} // namespace setup_test

#endif // TESTS_SOLVER_SETUPFIXTURE_H
