#ifndef BASE_SPLINEGENERATOR_H
#define BASE_SPLINEGENERATOR_H

namespace ZBL {

class LinearSpline;
class ScalarFunction;

/*! Turns a function of one variable into a linear spline by adaptive
    sampling: intervals whose midpoint deviates from the straight line by more
    than relTol*|f| + absTol are halved, points that the straight line through
    their neighbours already reproduces are removed, until nothing is left to
    refine or the number of points exceeds a limit. */
class LinearSplineGenerator {
public:
    /*! Samples function over [xMin, xMax] (widened to the spline's present
        points, if any) into spline's x and y values. The spline's slopes and
        valid flag are not touched: call setValues() or makeSpline() before
        evaluating it.
        \param continueExisting Refine the spline's present points (at least
               two) instead of starting from the interval's ends.
        \return 0 when the sampling converged, 1 when the number of points
                exceeded maxPoints (or the refinement did not settle); the points
                reached are stored in both cases.
        Throws ZBL::Exception for an empty interval or an interval that cannot
        be halved; the spline is unchanged then. */
    static int generate(LinearSpline & spline, const ScalarFunction & function,
                        double xMin, double xMax, double absTol, double relTol,
                        unsigned int maxPoints, bool continueExisting);
};

} // namespace ZBL

#endif // BASE_SPLINEGENERATOR_H
