#ifndef MATERIALS_THERMALTRANSPORT_H
#define MATERIALS_THERMALTRANSPORT_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"
#include "materials/ScaledTables.h"

namespace MM {

class Material;

/*! The thermal conductivity of a material in one direction (sections
    "HEAT_TRANSPORT", "HEAT_TRANSPORT_V", "HEAT_TRANSPORT_W"), as tables over
    liquid water content and over temperature, or from the dry conductivity
    LAMBDA.

    prepareCalculation() scales normalised tables, selects the model and
    checks the tables against the base parameters; lambda() then gives the
    conductivity from at most two table look-ups. */
class ThermalTransport : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list ThermalTransport::Functions. */
    enum Functions {
        F_LAMBDA_THETA_L,   ///< "lambda(Theta_l)", W/mK over m3/m3
        F_LAMBDA_T,         ///< "lambda(T)", W/mK over degrees Celsius
        NUM_F
    };

    ThermalTransport();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! direction 0, 1, 2 gives the header suffix none, "_V", "_W". */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    /*! Prepares the conductivity of \a direction (0 u, 1 v, 2 w) with the
        base parameters of \a mat. May scale the tables in place. Throws
        ZBL::Exception. */
    void prepareCalculation(const Material & mat, int direction);
    /*! Scales a normalised table by THETA_POR and LAMBDA of direction u. */
    void denormalize(const Material & mat);
    /*! Warns about tables that do not match the base parameters. */
    void checkLimits(const Material & mat);

    /*! Thermal conductivity (W/mK) at the liquid water content \a Thetal
        (m3/m3), the temperature \a T (K) and the ice content \a Thetaice
        (m3/m3) by the model in force; 0 when not prepared. Never throws.
        \a hints, when given, are the caller's remembered intervals of the
        lambda(Theta_l) and lambda(T) tables (two values, see
        ZBL::LinearSpline::value()). */
    double lambda(double Thetal, double T, double Thetaice, std::size_t * hints = nullptr) const;

    /*! The model in force (modelType). */
    int lambdaType() const { return modelType; }

    ZBL::LinearSpline functions[NUM_F];
    /*! Thermal transport model: 0 lambda(Theta_l), 1 lambda(T), 2 both,
        3 standard model from LAMBDA, 4 not prepared. */
    int               modelType;
    /*! LAMBDA of this direction (W/mK), copied by the preparation. */
    double            lambdaDry;

private:
    static const SectionFormat FORMAT;

    /*! The tables as the last scaling left them. */
    ScaledTables<2>   m_scaled;
};

} // namespace MM

#endif // MATERIALS_THERMALTRANSPORT_H
