#ifndef SOLVER_AIRFLOWLIBRARY_H
#define SOLVER_AIRFLOWLIBRARY_H

#include <vector>

#include "base/BandMatrix.h"

namespace MORVENA {
class MorElement;
class MorSide;
class MorBoundaryCond;
}

namespace AIRFLOW_LIB {

/*! The steady air-pressure field in the pores of a construction and the air
    mass flows across its sides.

    One update (calculate()) takes the air permeability of every element from
    its material at its current moisture content, sets up one equation per
    element (no net air inflow) with Darcy flow between neighbours, an
    optional buoyancy term across sides between rows and the active AIRPRESS
    boundary conditions (kinds EXCHANGE and FLOWCOEFF) at the surfaces,
    solves the banded system and writes the element pressures (Pa) and the
    side air mass flows (kg/s through the whole side, positive from the
    side's element1 to its element2) into the solver's arrays.

    The system is solved for x = p - 101325 Pa. A FLOWCOEFF condition lets
    the flow grow with the square root of the pressure difference; it is
    linearised around the current field as a conductance w/sqrt(|pc - pe|)
    and the linear solution is repeated until the pressures settle, so that
    an element with no other opening reaches the outside pressure. Below a
    pressure difference of FLOWCOEFF_LINEAR_LIMIT the flow is taken linear
    in the difference.

    The reported flows are computed with the very coefficients and densities
    of the last assembled system, so the flows of every element balance to
    the precision of the solution. A boundary side without an active
    AIRPRESS condition carries no air.

    The element and side vectors and the temperature, moisture and result
    arrays belong to the solver; the library keeps pointers to them. All
    vectors and the matrix are sized in init(); an update allocates nothing.
*/
class AirFlowLibrary {
public:
    /*! Pressure differences (Pa) below which a FLOWCOEFF opening is taken
        as linear (keeps its conductance finite at equilibrium). */
    static constexpr double FLOWCOEFF_LINEAR_LIMIT = 1e-4;
    /*! Most linear solutions of one update with FLOWCOEFF openings. */
    static constexpr unsigned int MAX_ITERATIONS = 200;
    /*! Pressure change (Pa) of an iteration below which the field has settled. */
    static constexpr double ITERATION_TOLERANCE = 1e-7;

    AirFlowLibrary();

    /*! Connects the library to the solver's \a elements and \a sides and
        sizes everything: \a bandWidth is the largest index difference of two
        neighbouring elements, \a useBuoyancy switches the gravity term on.
        The temperature and moisture pointers are reset to none and every
        side air resistance to 0. */
    void init(std::vector<MORVENA::MorElement> & elements, std::vector<MORVENA::MorSide> & sides,
              unsigned int bandWidth, bool useBuoyancy);
    /*! Empties every vector and the matrix. */
    void clear();

    /*! One update at the simulation time \a t (s): reads the pressures of
        the previous field from \a pressure and writes the new ones into it;
        writes the side flows into \a airFlux. Throws ZBL::Exception. */
    void calculate(double t, std::vector<double> & pressure, std::vector<double> & airFlux);
    /*! The update proper (calculate() sets time and arrays first). */
    void calculateLinearPressureGradient();
    /*! Adds the terms of one side of \a element to row \a row of the system;
        \a neighbour is the element on the other side of it or null. */
    void buildAirMatrix(const MORVENA::MorElement & element, const MORVENA::MorElement * neighbour,
                        const MORVENA::MorSide & side, unsigned int row, bool elementIsSecond);

    /*! sqrt(x) for x >= 0, -sqrt(-x) otherwise. */
    static double signedSqrt(double x);

    unsigned int                            m_updateCount;      ///< Updates since init().
    std::vector<double>                     m_sideAirResistance;///< Extra air-flow resistance per side (0: none).
    const std::vector<double> *             m_temperature;      ///< Per element, K (the solver's m_T).
    const std::vector<double> *             m_moistureContent;  ///< Per element, m3/m3 (the solver's m_thetal).
    std::vector<MORVENA::MorElement> *      m_elementVec;
    std::vector<MORVENA::MorSide> *         m_sideVec;
    unsigned int                            m_nElements;
    unsigned int                            m_nSides;
    double                                  m_time;             ///< Time of the current update, s.
    std::vector<double> *                   m_pressure;         ///< Per element, Pa.
    std::vector<double> *                   m_airFlux;          ///< Per side, kg/s.
    bool                                    m_useBuoyancy;
    std::vector<double>                     m_Kg;               ///< Air permeability per element, s.
    std::vector<double>                     m_KgSide;           ///< Air conductance per side, s.
    std::vector<double>                     m_rhs;              ///< Right-hand side, then the solution x.
    ZBLMK::BandMatrix                       m_matrix;

    /*! Per side: gravity term rho_m g of the density weights w1 rho(element1)
        + w2 rho(element2) from the field before the update (0 for sides
        between columns, boundary sides and without buoyancy). The assembly
        and the flow evaluation both use it. */
    std::vector<double>                     m_sideBuoyancy;
    /*! Iterate of the element pressures around which FLOWCOEFF openings are
        linearised (Pa). */
    std::vector<double>                     m_linearisationPressure;

private:
    /*! True when \a bc is an AIRPRESS condition of kind EXCHANGE or
        FLOWCOEFF that is active at m_time. */
    bool activeAirPressureCondition(const MORVENA::MorBoundaryCond & bc) const;
    /*! Linear conductance (kg/(s Pa)) of one active AIRPRESS condition at a
        boundary side of \a element, with the outside pressure \a pc and
        temperature \a Tc and the element's pressure \a pe of the current
        iterate. */
    double boundaryConductance(const MORVENA::MorBoundaryCond & bc, const MORVENA::MorSide & side,
                               const MORVENA::MorElement & element, double pc, double Tc, double pe) const;
    /*! Whether the element's material lets no air through. */
    static bool airTight(const MORVENA::MorElement & element);
    /*! True when some side carries an active FLOWCOEFF condition next to an
        element that is not air-tight. */
    bool hasActiveFlowCoefficient() const;
    /*! Assembles and solves the system once around m_linearisationPressure;
        the solution x is left in m_rhs. */
    void assembleAndSolve();
    /*! The side flows of the last assembled system into m_airFlux. */
    void calculateSideFluxes();
};

} // namespace AIRFLOW_LIB

#endif // SOLVER_AIRFLOWLIBRARY_H
