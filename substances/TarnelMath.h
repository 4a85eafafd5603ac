#ifndef SUBSTANCES_TARNELMATH_H
#define SUBSTANCES_TARNELMATH_H

#include "substances/TarnelRecords.h"

/*! Building blocks of the Pitzer calculation, free functions so that each can
    be checked on its own. */
namespace TARNEL {

/*! Reference temperature of the temperature function in K. */
const double REFERENCE_TEMPERATURE = 298.15;

/*! P(T) = a0 + a1(1/T - 1/Tr) + a2 ln(T/Tr) + a3 (T - Tr) + a4 (T^2 - Tr^2) + a5 ln(T - 225). */
double temperatureFunction(const TemperatureCoefficients & a, double T);

/*! Debye-Hueckel coefficient A_phi(T) of the osmotic coefficient. */
double debyeHueckelAphi(double T);

/*! The higher-order electrostatic integral J(x) and its derivative J'(x),
    from a 21-term Chebyshev series (x > 0); J(0) = J'(0) = 0. */
void electrostaticJ(double x, double & J, double & Jprime);

/*! g(x) = 2 (1 - (1 + x) e^-x) / x^2, 0 at x = 0. */
double pitzerG(double x);

/*! g'(x) = 2 (e^-x (1 + x + x^2/2) - 1) / x^2, 0 at x = 0. */
double pitzerGPrime(double x);

} // namespace TARNEL

#endif // SUBSTANCES_TARNELMATH_H
