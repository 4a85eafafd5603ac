/*
 * Tabulates the running integral of a function, and separately searches for the x at which a
 * function takes a given value. MakeIntegral() cuts the range into equal parts and adds up what
 * QRomB() finds for each; QRomB() refines a trapezoid sum and has PolInt() extrapolate it to step
 * width zero. IntegralSpline() then lays a spline through the finished table. Bad arguments end in
 * an exception, whereas an integral that does not converge adds a warning and counts as 0.
 */
#include "projconv/lib_integral.h"

#include <cmath>

#include "projconv/lib_text.h"

namespace projconv {

namespace {

const int NMAX = 16;
const int LEVELS = 10;
const int MAX_HALVINGS = 1000;

} // namespace

// Neville's scheme: the polynomial through n points, evaluated at x. Both arrays are read from
// index 1, and n must be at least 1. For points (1,3) and (2,5) at x=0, y starts at 3, the
// correction is -2 and the result 1.
double PolInt(const std::string & ctx, Log, const double * xa, const double * ya, int n, double x, double & dy) {
    if (n > NMAX)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("N=%d > NMAX=%d", n, NMAX));
    double c[NMAX + 1], d[NMAX + 1];
    int ns = 1;
    double dif = std::fabs(x - xa[1]);
    for (int i = 1; i <= n; ++i) {
        const double dift = std::fabs(x - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ya[i];
        d[i] = ya[i];
    }
    // Starts from the point nearest to x, which keeps the corrections small.
    double y = ya[ns--];
    dy = 0;
    for (int m = 1; m < n; ++m) {
        for (int i = 1; i <= n - m; ++i) {
            const double ho = xa[i] - x;
            const double hp = xa[i + m] - x;
            const double w = c[i + 1] - d[i];
            double den = ho - hp;
            // Zero when two abscissae coincide, for which no polynomial exists.
            if (den == 0)
                ProjectConvertError(ctx, nullptr, libErr(1), cfmt("DEN==0: %s", libErr(38).c_str()));
            den = w / den;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        // Takes the correction that keeps the path through the table centred on x. The last one is
        // left in dy as the error estimate.
        dy = (2 * ns < n - m) ? c[ns + 1] : d[ns--];
        y += dy;
    }
    return y;
}

double QRomB(const std::string & ctx, Log log, int ftype, const Integrand & f, double a, double b, double h,
             double eps)
{
    if (ftype != INTEGRAND_PLAIN && ftype != INTEGRAND_WITH_INTS)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("ftype=%d", ftype));
    if (a == b)
        return 0;
    // The sum runs upwards; swapped bounds only turn the sign of the result.
    const double sign = a > b ? -1.0 : 1.0;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const double span = hi - lo;
    // Number of starting points, never below 5. A span of 10 with h=1 gives 10 points and so 9
    // intervals; h=0 keeps 5.
    int m = 5;
    if (h > 0) {
        m = static_cast<int>(span / h + 0.5);
        if (m < 5)
            m = 5;
    }
    long k = m - 1;
    double s = span / static_cast<double>(k);
    double T = (f(lo) + f(hi)) / 2;
    for (long i = 1; i < k; ++i)
        T += f(lo + static_cast<double>(i) * s);
    double S[LEVELS + 1], H[LEVELS + 1];
    S[1] = s * T;
    // Squared step width relative to the first. The trapezoid error goes with the square of the
    // step, so halving the step divides this by 4, and the extrapolation aims at 0.
    H[1] = 1.0;
    for (int j = 2; j <= LEVELS; ++j) {
        // Adds only the midpoints; earlier values stay in T, so nothing is evaluated twice. From 4
        // intervals the last level reaches 2048.
        for (long i = 0; i < k; ++i)
            T += f(lo + (static_cast<double>(i) + 0.5) * s);
        k *= 2;
        s /= 2;
        H[j] = H[j - 1] / 4;
        S[j] = s * T;
        // At most the last five levels are used. For j=7 this is 3, and the pointers are shifted
        // by 2 so that index 1 in PolInt() meets H[3].
        const int first = j <= 5 ? 1 : j - 4;
        double err = 0;
        const double value = PolInt(ctx, log, H + first - 1, S + first - 1, j - first + 1, 0.0, err);
        if (std::fabs(err) < eps * std::fabs(value))
            return sign * value;
    }
    ProjectConvertWarning(ctx, "QRomB()", libErr(28), "Cannot reach err<eps*int");
    return 0;
}

IntegralPtr MakeIntegral(const std::string & ctx, Log log, const std::string & name, int ftype, const Integrand & f,
                         int n, double a, double b, double eps, IntegralPtr existing)
{
    IntegralPtr t = existing ? std::move(existing) : IntegralPtr(new INTEGRAL);
    t->x.clear();
    t->y.clear();
    if (n <= 3)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("n %s >= 4   n=%d", libMsg(1).c_str(), n));
    // Written as a negation so that NaN bounds are refused too.
    if (!(b - a > 0))
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("b-a %s > 0   a=%f b=%f", libMsg(1).c_str(), a, b));
    if (!name.empty())
        t->name = name;
    t->ftype = ftype;
    t->n = n;
    t->a = a;
    t->b = b;
    t->x.assign(static_cast<std::size_t>(n + 1), 0.0);
    t->y.assign(static_cast<std::size_t>(n + 1), 0.0);
    t->x[0] = a;
    for (int i = 1; i < n; ++i)
        t->x[i] = t->x[i - 1] + (b - a) / n;
    // Set directly, since the repeated additions may miss b by rounding.
    t->x[n] = b;
    // y[0] stays 0 and each entry adds one part, so y[i] is the integral from a to x[i].
    for (int i = 1; i <= n; ++i)
        t->y[i] = t->y[i - 1] + QRomB(ctx, log, ftype, f, t->x[i - 1], t->x[i], 0, eps);
    t->total = t->y[n];
    return t;
}

SplinePtr IntegralSpline(const std::string & ctx, Log log, const INTEGRAL & table, SplinePtr existing,
                         const std::string & name)
{
    SplinePtr sp = existing ? std::move(existing) : allocSpline(ctx, log, name);
    sp->Type = splineType(0);
    sp->OrgX = makeVector(ctx, log, "sp->OrgX", 0, table.n + 1, table.x.data(), "");
    sp->OrgY = makeVector(ctx, log, "sp->OrgY", 0, table.n + 1, table.y.data(), "");
    // Comes last, after the type and both vectors are in place.
    setupSpline(ctx, log, 0, sp.get());
    return sp;
}

double FindXForY(const std::string & ctx, Log, const Integrand & f, double y, double a, double b,
                 double xTolerance, double yTolerance)
{
    double m = (a + b) / 2;
    double ga = f(a) - y;
    const double gb = f(b) - y;
    double gm = f(m) - y;
    const std::string info = cfmt("Cannot find a matching x-value for y=%lf between a=%lf and b=%lf", y, a, b);
    // A tolerance of 0 switches its test off. At least one must be non-zero, or the search can end
    // only in an error.
    if (xTolerance != 0 && std::fabs(a - b) < xTolerance)
        return m;
    if (yTolerance != 0) {
        if (std::fabs(ga) < yTolerance)
            return a;
        if (std::fabs(gb) < yTolerance)
            return b;
        if (std::fabs(gm) < yTolerance)
            return m;
    }
    // Values of the same sign at both ends do not bracket a solution.
    if (ga * gb > 0)
        ProjectConvertError(ctx, "No matching x-value", libErr(1), info);
    for (int i = 0; i < MAX_HALVINGS; ++i) {
        // Equal signs at a and m put the solution in the right half. For f(x)=x, y=3 on 0 to 8,
        // m=4 moves b to 4, then m=2 moves a to 2, and m=3 fits.
        if (ga * gm >= 0) {
            a = m;
            ga = gm;
        }
        else
            b = m;
        m = (a + b) / 2;
        gm = f(m) - y;
        if ((xTolerance != 0 && std::fabs(a - b) < xTolerance) || (yTolerance != 0 && std::fabs(gm) < yTolerance))
            return m;
    }
    ProjectConvertError(ctx, "No convergence after 1000 iterations", libErr(28), info);
}

} // namespace projconv
