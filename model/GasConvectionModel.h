#ifndef MODEL_GASCONVECTIONMODEL_H
#define MODEL_GASCONVECTIONMODEL_H

#include <utility>
#include <vector>

#include "base/Matrix.h"
#include "model/FieldConditionModelBase.h"

namespace MORVENA {

class MorSelection;

/*! Model of the field-condition kind GAS_CONVECTION: a gas-filled cavity
    between two solid sides gets an effective thermal conductivity that
    accounts for buoyancy-driven convection, after the Nusselt correlation of
    EN 673, evaluated from the mean temperatures of the two solid sides.

    Inputs from the owning condition: GC_GASTYPE (a gasType_t, truncated),
    GC_GASPROPORTION (fraction of the filling gas mixed with air),
    GC_INCLINATION (degrees; 0 horizontal, 90 vertical) and the flag
    CONVECTION_X (heat crosses the gap in x; clear: in y).

    prepare() builds the cavity once per calculation; calculate() and
    updateConductivities() run in every evaluation of the balance equations
    and allocate nothing.
*/
class GasConvectionModel : public FieldConditionModelBase {
public:
    /*! Filling gas; keyword list "GasConvectionModel::gasType_t". */
    enum gasType_t {
        AIR_FILLING,
        ARGON_FILLING,
        KRYPTON_FILLING,
        XENON_FILLING,
        NUM_GAS
    };

    /*! Properties of a gas at the conditions of EN 673. */
    struct GasProperties {
        double lambda;  ///< Thermal conductivity in W/mK.
        double mu;      ///< Dynamic viscosity in kg/ms.
        double rho;     ///< Density in kg/m3.
        double c;       ///< Specific heat capacity in J/kgK.
    };

    GasConvectionModel() : gapWidth(0), lambdaEff(0) {}

    void write(std::ostream & out, unsigned int indent) const override {}
    void read(MorFieldCond & fc, std::istream & in) override {}
    void assignClimateCond(std::vector<MorClimateCond> & climateConds) override {}
    /*! Empties both lists, gap width and effective conductivity 0. */
    void clear() override;

    /*! Builds the cavity of the assignment's range: the pairs of solid
        boundary elements, the gas elements and the gap width. May switch the
        condition's flag CONVECTION_X for a one-dimensional construction.
        Throws ZBL::Exception (location "[GasConvectionModel::prepare]"); a
        second call fails until clear(). Returns true.
        Defined in GasConvectionModel.tpp. */
    template <typename Element>
    bool prepare(MorFieldCond & fc, const MorSelection & assignment,
                 const simple_matrix<int> & elementNumbers, const std::vector<Element> & elements);

    /*! Computes the effective conductivity from the temperatures \a T (K) of
        the boundary elements. \a thetaL is not read. */
    template <typename Element>
    void calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                   const std::vector<double> & T, const std::vector<double> & thetaL);

    /*! Sets the conductivity of every gas element to the effective
        conductivity. */
    void updateConductivities(std::vector<double> & lambda) const;

    /*! Properties of a gas type (any value but 1, 2, 3 gives air). */
    static const GasProperties & gasProperties(int gasType);

    /*! Mixture of gas type \a gasType with air by the fraction \a proportion:
        each property p * gas + (1 - p) * air. */
    static GasProperties mixture(int gasType, double proportion);

    /*! Correlation coefficients A and n of the Nusselt number for the
        inclination \a beta in degrees; exactly 0 follows the transport
        direction (\a transportX: vertical gap). */
    static void correlationCoefficients(double beta, bool transportX, double & A, double & n);

    /*! Effective conductivity of the gas \a gas in a gap of width \a s (m)
        between the temperatures \a T1 and \a T2 (K, left/top and right/bottom
        side), for the coefficients A and n. */
    static double effectiveConductivity(const GasProperties & gas, double s, double T1, double T2,
                                        double A, double n, bool transportX);

    /*! Per cavity row (transport in x) or column (in y): the first and second
        solid element number. */
    std::vector<std::pair<unsigned int, unsigned int> > boundaryPairs;
    /*! Numbers of the cavity's gas elements. */
    std::vector<unsigned int> gasElements;
    /*! Clear distance between the facing sides of the first pair, m. */
    double gapWidth;
    /*! Effective thermal conductivity of the last calculate(), W/mK. */
    double lambdaEff;
};

} // namespace MORVENA

#endif // MODEL_GASCONVECTIONMODEL_H
