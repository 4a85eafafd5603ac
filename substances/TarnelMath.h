#ifndef SUBSTANCES_TARNELMATH_H
#define SUBSTANCES_TARNELMATH_H

#include "substances/TarnelRecords.h"

/*! Building blocks of the Pitzer calculation, free functions so that each can
    be checked on its own. */
namespace TARNEL {

/*! Reference temperature of the temperature function in K. */
const double REFERENCE_TEMPERATURE = 298.15;

/*! The terms of the temperature function at one temperature T, computed
    once for all coefficient sets: 1/T - 1/Tr, ln(T/Tr), T - Tr, T^2 - Tr^2
    and ln(T - 225). */
struct TemperatureTerms {
    explicit TemperatureTerms(double T);
    double inverse;     ///< 1/T - 1/Tr
    double logRatio;    ///< ln(T/Tr)
    double difference;  ///< T - Tr
    double squares;     ///< T^2 - Tr^2
    double logPole;     ///< ln(T - 225)
};

/*! P(T) = a0 + a1(1/T - 1/Tr) + a2 ln(T/Tr) + a3 (T - Tr) + a4 (T^2 - Tr^2) + a5 ln(T - 225). */
double temperatureFunction(const TemperatureCoefficients & a, double T);

/*! P(T) from the terms of T (the same value as temperatureFunction(a, T)). */
inline double temperatureFunction(const TemperatureCoefficients & a, const TemperatureTerms & t) {
    return a[0]
         + a[1] * t.inverse
         + a[2] * t.logRatio
         + a[3] * t.difference
         + a[4] * t.squares
         + a[5] * t.logPole;
}

/*! Debye-Hueckel coefficient A_phi(T) of the osmotic coefficient. */
double debyeHueckelAphi(double T);

/*! The higher-order electrostatic integral J(x) and its derivative J'(x),
    from a 21-term Chebyshev series (x > 0); J(0) = J'(0) = 0. */
void electrostaticJ(double x, double & J, double & Jprime);

/*! electrostaticJ() of three arguments at once (the same results, faster
    than three calls). */
void electrostaticJ3(const double (&x)[3], double (&J)[3], double (&Jprime)[3]);

/*! g(x) = 2 (1 - (1 + x) e^-x) / x^2, 0 at x = 0. */
double pitzerG(double x);

/*! g'(x) = 2 (e^-x (1 + x + x^2/2) - 1) / x^2, 0 at x = 0. */
double pitzerGPrime(double x);

/*! g(x) and g'(x) with e^-x given as \a expMinusX (computed once for
    both and for the osmotic term). */
inline double pitzerG(double x, double expMinusX) {
    return x == 0.0 ? 0.0 : 2.0 * (1.0 - (1.0 + x) * expMinusX) / (x * x);
}
inline double pitzerGPrime(double x, double expMinusX) {
    return x == 0.0 ? 0.0 : 2.0 * (expMinusX * (1.0 + x + 0.5 * x * x) - 1.0) / (x * x);
}

} // namespace TARNEL

#endif // SUBSTANCES_TARNELMATH_H
