#ifndef BASE_PSAT_H
#define BASE_PSAT_H

namespace ZBL {

/*! Saturation vapour pressure in Pa at the temperature \a T in K.

    Lowe's (1977) sixth-order polynomials in the Celsius temperature, over
    liquid water from 273.1269 K up to 373 K and over ice down to 223.15 K
    (-50 C); from there down to 130 K the Magnus form over ice, scaled to meet
    the polynomial (the polynomial itself turns and rises again below about
    -55 C); above 373 K the constant 109347 Pa, below 130 K the constant
    1.35e-15 Pa.
    Temperatures below 124.6 K (and not-a-number) count as 124.6 K. The switch
    between the two polynomials lies at 273.1269 K, where both give about
    609.756 Pa, so the function is continuous there to about 1e-4 Pa.

    Never throws; a handful of multiplications.
*/
double f_psat(double T);

} // namespace ZBL

#endif // BASE_PSAT_H
