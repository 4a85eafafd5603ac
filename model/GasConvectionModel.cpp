#include "model/GasConvectionModel.h"

#include <cmath>

#include "base/CheckedMath.h"
#include "base/Constants.h"

namespace MORVENA {

namespace {

// Air as in EN 673; argon, krypton and xenon with the values of this program
const GasConvectionModel::GasProperties GAS_TABLE[GasConvectionModel::NUM_GAS] = {
    { 0.02496, 1.761e-5, 1.232, 1008 },     // air
    { 0.01772, 2.28e-5,  1.784, 522 },      // argon
    { 0.00949, 2.4e-5,   3.56,  245 },      // krypton
    { 0.00555, 2.3e-5,   5.898, 158 }       // xenon
};

} // namespace


void GasConvectionModel::clear() {
    boundaryPairs.clear();
    gasElements.clear();
    gapWidth = 0;
    lambdaEff = 0;
}


void GasConvectionModel::updateConductivities(std::vector<double> & lambda) const {
    for (unsigned int k : gasElements)
        lambda[k] = lambdaEff;
}


const GasConvectionModel::GasProperties & GasConvectionModel::gasProperties(int gasType) {
    if (gasType == ARGON_FILLING || gasType == KRYPTON_FILLING || gasType == XENON_FILLING)
        return GAS_TABLE[gasType];
    return GAS_TABLE[AIR_FILLING];
}


GasConvectionModel::GasProperties GasConvectionModel::mixture(int gasType, double proportion) {
    const GasProperties & g = gasProperties(gasType);
    const GasProperties & a = GAS_TABLE[AIR_FILLING];
    const double p = proportion;
    GasProperties m;
    m.lambda = p * g.lambda + (1 - p) * a.lambda;
    m.mu     = p * g.mu     + (1 - p) * a.mu;
    m.rho    = p * g.rho    + (1 - p) * a.rho;
    m.c      = p * g.c      + (1 - p) * a.c;
    return m;
}


void GasConvectionModel::correlationCoefficients(double beta, bool transportX, double & A, double & n) {
    if (beta == 0) {
        // the transport direction decides: a vertical gap (heat crosses in x) or a horizontal one
        if (transportX) {
            A = 0.035;
            n = 0.38;
        }
        else {
            A = 0.16;
            n = 0.28;
        }
    }
    else if (beta < 45) {
        const double D = beta / 45;
        A = 0.16 - 0.06 * D;
        n = 0.28 + 0.03 * D;
    }
    else {
        const double D = beta / 45;
        A = 0.10 - 0.065 * (D - 1);
        n = 0.31 + 0.07 * (D - 1);
    }
}


double GasConvectionModel::effectiveConductivity(const GasProperties & gas, double s, double T1, double T2,
                                                 double A, double n, bool transportX)
{
    // a horizontal gap heated from above does not convect
    if (!transportX && T1 > T2)
        return gas.lambda;
    if (T2 <= T1 + 1e-10 && T1 <= T2 + 1e-10)
        return gas.lambda;
    const double Pr = gas.mu * gas.c / gas.lambda;
    const double Tm = 0.5 * (T1 + T2);
    const double Gr = ZBL::GRAVITY * s * s * s * std::fabs(T1 - T2) * gas.rho * gas.rho / (Tm * gas.mu * gas.mu);
    const double Nu = A * ZBL::f_pow(Gr * Pr, n);
    return Nu >= 1 ? Nu * gas.lambda : gas.lambda;
}

} // namespace MORVENA
