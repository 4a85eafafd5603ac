#ifndef MATERIALS_SATURATIONPOLYNOMIAL_H
#define MATERIALS_SATURATIONPOLYNOMIAL_H

namespace ZBL {
class LinearSpline;
}

namespace MM {

/*! The moisture retention function over the last 100 Pa before saturation:
    a cubic, or where the cubic would have a turning point inside the range,
    a quadratic in the liquid pressure x (Pa, -100 <= x < 0).

    Where the chosen form would let the water content fall while the liquid
    pressure rises (a negative moisture capacity, which no time integration
    survives), inside the range or at one of its two joins, a monotone Hermite cubic replaces it: through the spline value
    at -100 Pa and the content at saturation, with the two end slopes made
    non-negative and limited so that the curve cannot overshoot.

    Below -100 Pa the retention spline (water content over log10 of the
    capillary pressure) applies, at and above 0 Pa a straight line through the
    content at saturation; the polynomial joins the spline at -100 Pa with
    its value and slope.
*/
class SaturationPolynomial {
public:
    SaturationPolynomial() = default;

    /*! Computes the coefficients from the retention spline \a mrc (Theta_l
        over log10(pc/Pa)), the slope \a a (1/Pa) at and above saturation and
        the water content \a b at saturation, and selects the form. */
    void fit(const ZBL::LinearSpline & mrc, double a, double b);

    /*! True when the form in force does not fall anywhere on [-100, 0],
        starts at or above the spline value \a m at -100 Pa and ends at or
        below the saturation content \a b at 0 Pa. */
    bool isMonotone(double m, double b) const;

    /*! The water content at the liquid pressure x (no range check). */
    double value(double x) const {
        if (cubic)
            return ((c3 * x + c2) * x + c1) * x + c0;
        return (q2 * x + q1) * x + q0;
    }

private:
    /*! Replaces the form by the monotone cubic through (-100, m) with slope
        g and (0, b) with slope a (slopes limited). */
    void fitMonotoneCubic(double m, double g, double a, double b);

public:
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0;  ///< coefficients of the cubic form
    double q0 = 0, q1 = 0, q2 = 0;          ///< coefficients of the quadratic form
    bool   cubic = true;                    ///< true: cubic form in force
};

} // namespace MM

#endif // MATERIALS_SATURATIONPOLYNOMIAL_H
