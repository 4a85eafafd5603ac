#include "substances/TarnelMath.h"

#include <cmath>

namespace TARNEL {

TemperatureTerms::TemperatureTerms(double T) {
    const double Tr = REFERENCE_TEMPERATURE;
    inverse = 1.0 / T - 1.0 / Tr;
    logRatio = std::log(T / Tr);
    difference = T - Tr;
    squares = T * T - Tr * Tr;
    logPole = std::log(T - 225.0);
}

double temperatureFunction(const TemperatureCoefficients & a, double T) {
    return temperatureFunction(a, TemperatureTerms(T));
}

double debyeHueckelAphi(double T) {
    const double T2 = T * T;
    return -0.817653
         - 0.8685276 / (T - 222.0)
         + 19251.0 / T2
         + 0.005251284 * T
         - 7.149397e-6 * T2
         + 9.338559e-12 * T2 * T2;
}

namespace {

// Chebyshev coefficients of J(x) for x < 1 (column I) and x >= 1 (column II).
const double CHEBYSHEV_I[21] = {
     1.925154014814667, -0.060076477753119, -0.029779077456514, -0.007299499690937,
     0.000388260636404,  0.000636874599598,  3.6583601823e-05,  -4.5036975204e-05,
    -4.53789571e-06,     2.937706971e-06,    3.96566462e-07,    -2.02099617e-07,
    -2.5267769e-08,      1.352261e-09,       1.229405e-09,      -8.21969e-10,
    -5.0847e-11,         4.6333e-11,         1.943e-12,         -2.563e-12,
    -1.0991e-11
};

const double CHEBYSHEV_II[21] = {
     0.628023320520852,  0.462762985338493,  0.150044637187895, -0.028796057604906,
    -0.036552745910311, -0.001668087945272,  0.006519840398744,  0.001130378079086,
    -0.000887171310131, -0.000242107641309,  8.7294451594e-05,   3.4682122751e-05,
    -4.583768938e-06,   -3.548684306e-06,   -2.5045388e-08,      2.16991779e-07,
     8.077957e-09,       4.558555e-09,      -6.944757e-09,      -2.849257e-09,
     2.37816e-10
};

} // namespace

namespace {

/*! J(x) and J'(x) for N arguments at once. Each argument takes the same
    steps as it would alone (so every result is the same to the bit); the
    Clenshaw recurrences of the N arguments are interleaved, so that their
    chains of dependent operations overlap instead of following each other. */
template <int N>
void electrostaticJLanes(const double * x, double * J, double * Jprime) {
    const double * a[N];
    double u[N], dudx[N];
    for (int i = 0; i < N; ++i) {
        if (x[i] < 1.0) {
            u[i] = 4.0 * std::pow(x[i], 0.2) - 2.0;
            dudx[i] = 0.8 * std::pow(x[i], -0.8);
            a[i] = CHEBYSHEV_I;
        }
        else {
            u[i] = (40.0 * std::pow(x[i], -0.1) - 22.0) / 9.0;
            dudx[i] = -(4.0 / 9.0) * std::pow(x[i], -1.1);
            a[i] = CHEBYSHEV_II;
        }
    }
    // Clenshaw recurrence for the series and its derivative with respect to u;
    // b1/b2 hold b_(k+1)/b_(k+2), d1/d2 likewise.
    double b0[N], b1[N], b2[N], d0[N], d1[N], d2[N];
    for (int i = 0; i < N; ++i)
        b1[i] = b2[i] = d1[i] = d2[i] = 0.0;
    for (int k = 20; k > 0; --k) {
        for (int i = 0; i < N; ++i) {
            b0[i] = u[i] * b1[i] - b2[i] + a[i][k];
            d0[i] = u[i] * d1[i] + b1[i] - d2[i];
            b2[i] = b1[i]; b1[i] = b0[i];
            d2[i] = d1[i]; d1[i] = d0[i];
        }
    }
    for (int i = 0; i < N; ++i) {
        b0[i] = u[i] * b1[i] - b2[i] + a[i][0];
        d0[i] = u[i] * d1[i] + b1[i] - d2[i];
        // b0/d0 are b_0/d_0, b1/d1 are b_1/d_1, b2/d2 are b_2/d_2
        J[i] = 0.25 * x[i] - 1.0 + 0.5 * (b0[i] - b2[i]);
        Jprime[i] = 0.25 + dudx[i] * 0.5 * (d0[i] - d2[i]);
        // x = 0 comes from an ion of charge 0 in a pair of the same sign. The
        // series' variable x^-0.8 has its pole there, while J(0) = 0 and
        // J'(x) -> 0 (x J'(x) -> 0) are the exact limits: the mixing terms
        // vanish.
        if (x[i] == 0.0) {
            J[i] = 0.0;
            Jprime[i] = 0.0;
        }
    }
}

} // namespace

void electrostaticJ(double x, double & J, double & Jprime) {
    if (x == 0.0) {
        J = 0.0;
        Jprime = 0.0;
        return;
    }
    electrostaticJLanes<1>(&x, &J, &Jprime);
}

void electrostaticJ3(const double (&x)[3], double (&J)[3], double (&Jprime)[3]) {
    electrostaticJLanes<3>(x, J, Jprime);
}

double pitzerG(double x) {
    return pitzerG(x, std::exp(-x));
}

double pitzerGPrime(double x) {
    return pitzerGPrime(x, std::exp(-x));
}

} // namespace TARNEL
