/*
 * Turns tables of points into piecewise linear or cubic functions and evaluates them with their
 * derivatives and, for the linear kind, their integral. A table is read into the Src vectors,
 * copyToWorking fills the Org pair from them, and setupSpline sorts that pair, computes the
 * coefficients and sets a ready flag. SplineValue raises an error until that flag is set. A SPLINE
 * holds two independent functions: task or mode 0 means Y over X (Org members), 1 means X over Y
 * (Rev members). The linear arrays count from 0, the cubic ones from 1, so pointers are shifted by
 * one where the two meet.
 */
#include "projconv/lib_spline.h"

#include "projconv/lib_math.h"
#include "projconv/lib_read.h"
#include "projconv/lib_text.h"

namespace projconv {

namespace {

const int LINEAR = 0;
const int CUBIC = 1;
// A spline with this code is skipped by setupSpline and evaluates to 0 in SplineValue, both
// without an error; readSpline replaces it by LINEAR.
const int NOT_SET = -1;

/*! The pair a task works on: arguments and results. */
struct Pair {
    // Borrowed pointers: the SPLINE keeps ownership, and either one may be null until the vectors
    // of that direction exist.
    DVECTOR * args;
    DVECTOR * results;
};

// For task 1 the Y vector supplies the arguments and the X vector the results, so the code after
// this call need not know the direction. Any other task is error text 1.
Pair pairOf(const std::string & ctx, SPLINE & sp, int task) {
    if (task == 0)
        return { sp.OrgX.get(), sp.OrgY.get() };
    if (task == 1)
        return { sp.RevY.get(), sp.RevX.get() };
    ProjectConvertError(ctx, nullptr, libErr(1), cfmt("Task=%2d", task));
}

// The offset s is where the used values begin, so index 0 of the returned pointer is the first
// value of the table.
const double * values(const DVECTOR & v) { return v.x.data() + v.s; }

// Stores the slope of the interval from point i-1 to point i at index i, so slope[0] stays 0 and
// LinSplineVal reads lo + 1. Neighbouring arguments must differ, because their difference is the
// divisor.
void setupLinear(const std::string & ctx, Log log, SPLINE & sp, int task, int n, const double * x, const double * y) {
    (void)ctx; (void)log;
    std::vector<double> & slope = task == 0 ? sp.OrgA : sp.RevA;
    std::vector<double> & integral = task == 0 ? sp.OrgIntgY : sp.RevIntgY;
    slope.assign(static_cast<std::size_t>(n), 0.0);
    integral.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 1; i < n; ++i) {
        slope[i] = (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        // Running integral from the first point: the line is written as slope * x plus a constant
        // and integrated over the interval. For (1,2) and (3,6) the slope is 2 and the sum is (9 -
        // 1) * 2 / 2 + (2 - 2) * 2 = 8, which is the width 2 times the mean height 4.
        integral[i] = integral[i - 1] + (x[i] * x[i] - x[i - 1] * x[i - 1]) * slope[i] / 2
                    + (y[i - 1] - x[i - 1] * slope[i]) * (x[i] - x[i - 1]);
    }
}

void setupCubic(const std::string & ctx, Log log, SPLINE & sp, int task, int n, const double * x, const double * y,
                const std::string & xName, const std::string & yName)
{
    std::vector<double> & a = task == 0 ? sp.OrgA : sp.RevA;
    std::vector<double> & b = task == 0 ? sp.OrgB : sp.RevB;
    std::vector<double> & c = task == 0 ? sp.OrgC : sp.RevC;
    std::vector<double> & d = task == 0 ? sp.OrgD : sp.RevD;
    // One slot more than there are points, because CubSpline fills indices 1 to n and leaves index
    // 0 unused.
    for (std::vector<double> * v : { &a, &b, &c, &d })
        v->assign(static_cast<std::size_t>(n + 1), 0.0);
    // The slopes of the first and last chord serve as the end slopes that kind 1 of CubSpline
    // expects. For (0,0), (1,1), (2,4) they are 1 and 3. At least two points must be present,
    // which setupSpline has tested before.
    const double start = (y[1] - y[0]) / (x[1] - x[0]);
    const double end = (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]);
    // the cubic set-up counts from 1
    CubSpline(ctx, log, sp.Name, n, x - 1, xName, y - 1, yName, start, end, 1, a.data(), b.data(), c.data(), d.data());
}

/*! The start of the interval of \a xs[lo .. hi] that holds \a x (binary search). */
int intervalOf(const double * xs, int lo, int hi, double x) {
    // Stops when lo and hi are neighbours, so for lo < hi the result is at most hi - 1 and a
    // following point exists. An x equal to an inner point belongs to the interval on its right:
    // in 0, 1, 3, 6 the value 3 gives index 2. The points must ascend; an x beyond either end gets
    // the nearest interval.
    for (int mid = (lo + hi) / 2; lo != mid; mid = (lo + hi) / 2) {
        if (x >= xs[mid])
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// The attribute holds only because ProjectConvertError does not return. The value of needed just
// selects the ">1" or ">2" wording; the test itself is done by the caller.
[[noreturn]] void tooFewPoints(const std::string & ctx, const SPLINE & sp, int n, int needed) {
    ProjectConvertError(ctx, nullptr, libErr(16),
        cfmt(needed == 1 ? "\n%s %s %s = %d (%s >1)" : "\n%s %s %s = %d (%s >2)",
             libMsg(3).c_str(), libMsg(12).c_str(), sp.Name.c_str(), n, libMsg(1).c_str()));
}

} // namespace

KeywordPtr splineType(int code) {
    KeywordPtr key(new KEYWORD);
    key->name = "SplineType";
    key->value = code;
    key->numLanguages = NUM_LANGUAGES;
    key->given = 1;
    return key;
}

// Sets nothing but the name. A Type must be assigned before setupSpline or SplineValue, which both
// raise an error without one.
SplinePtr allocSpline(const std::string &, Log, const std::string & name) {
    SplinePtr sp(new SPLINE);
    sp->Name = name;
    return sp;
}

// Clears the caller's own pointer and also returns null, so the result can be assigned directly.
SplinePtr freeSpline(SplinePtr & sp) {
    sp.reset();
    return nullptr;
}

// Fills only Type and the Src pair, so the result still needs copyToWorking and setupSpline before
// evaluation. A null from any of the three readers gives up the partly filled spline and returns
// null.
SplinePtr readSpline(const std::string & ctx, Log log, const std::string & enumsFile, InputFile & f,
                     const std::string & name, const VectorSpec & x, const VectorSpec & y)
{
    SplinePtr sp = allocSpline(ctx, log, name);
    // By the read modes listed in lib_read.h, 7 searches from the start of the file, while the 5
    // used for the vectors wants the keyword as the next word. The type, x and y entries therefore
    // have to follow each other in this order.
    sp->Type = readKeyWord(ctx, log, 7, enumsFile, "SplineTypes", nullptr, 5, &f, "SplineType", nullptr, false,
                           false, NUM_LANGUAGES, library().language);
    if (!sp->Type)
        return nullptr;
    // Without this replacement setupSpline would return without preparing anything and SplineValue
    // would yield 0.
    if (sp->Type->value == NOT_SET)
        sp->Type->value = LINEAR;
    sp->SrcX = readVector(ctx, log, 5, f, x.keyword, 0, nullptr, x.unit, x.minKind, x.minLimit, x.maxKind, x.maxLimit);
    if (!sp->SrcX)
        return nullptr;
    sp->SrcY = readVector(ctx, log, 5, f, y.keyword, 0, nullptr, y.unit, y.minKind, y.minLimit, y.maxKind, y.maxLimit);
    if (!sp->SrcY)
        return nullptr;
    return sp;
}

// setupSpline sorts the Org pair, so it is given vectors of its own instead of the Src ones. Both
// source vectors must exist; the Rev pair is not touched.
void copyToWorking(const std::string & ctx, Log log, SPLINE & sp) {
    if (!sp.SrcX || !sp.SrcY)
        ProjectConvertError(ctx, nullptr, libErr(16), cfmt("%s : original function", sp.Name.c_str()));
    sp.OrgX = copyVector(ctx, log, *sp.SrcX, nullptr);
    sp.OrgY = copyVector(ctx, log, *sp.SrcY, nullptr);
}

SplinePtr readSetupSpline(const std::string & ctx, Log log, const std::string & enumsFile, InputFile & f,
                          const std::string & name, const VectorSpec & x, const VectorSpec & y, int task,
                          SplinePtr old)
{
    // The old spline is released before reading starts, so it is gone even when the new one cannot
    // be read.
    freeSpline(old);
    SplinePtr sp = readSpline(ctx, log, enumsFile, f, name, x, y);
    if (!sp)
        return nullptr;
    // Must come before setupSpline, which takes its points from the Org pair for task 0 and fails
    // if that pair is missing.
    copyToWorking(ctx, log, *sp);
    setupSpline(ctx, log, task, sp.get());
    return sp;
}

// Takes over the name and the source vectors that exist. The type becomes linear whatever the
// source had, and working vectors, coefficients and ready flags are left out, so the copy needs
// its own copyToWorking and setupSpline.
SplinePtr copySpline(const std::string & ctx, Log log, const SPLINE & source) {
    SplinePtr sp = allocSpline(ctx, log, source.Name);
    sp->Type = splineType(LINEAR);
    if (source.SrcX)
        sp->SrcX = copyVector(ctx, log, *source.SrcX, nullptr);
    if (source.SrcY)
        sp->SrcY = copyVector(ctx, log, *source.SrcY, nullptr);
    return sp;
}

// Keeps the single point in the source vectors only. setupSpline demands at least two points for a
// linear spline, so the result cannot be set up as it stands.
SplinePtr onePointSpline(const std::string & ctx, Log log, const std::string & name,
                         const std::string & xName, double x, const std::string & xUnit,
                         const std::string & yName, double y, const std::string & yUnit)
{
    SplinePtr sp = allocSpline(ctx, log, name);
    sp->Type = splineType(LINEAR);
    sp->SrcX = makeVector(ctx, log, xName, 0, 1, &x, xUnit);
    sp->SrcY = makeVector(ctx, log, yName, 0, 1, &y, yUnit);
    return sp;
}

// Prepares one direction and returns the same pointer, which stays owned by the caller. To have
// both directions, call it once for each task after the matching pair has been filled.
SPLINE * setupSpline(const std::string & ctx, Log log, int task, SPLINE * sp) {
    if (sp == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(16), "sp=NULL");
    if (!sp->Type)
        ProjectConvertError(ctx, nullptr, libErr(16), cfmt("%s->Type=NULL", sp->Name.c_str()));
    const int code = sp->Type->value;
    if (code == NOT_SET)
        return sp;
    if (code != LINEAR && code != CUBIC)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s->Type->Switch=%2d", sp->Name.c_str(), code));
    const Pair p = pairOf(ctx, *sp, task);
    if (p.args == nullptr || p.results == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(16),
                            cfmt(task == 0 ? "%s : original function" : "%s : reverse funktion", sp->Name.c_str()));
    // Has to precede everything below: interval search, coefficients and the first and last values
    // rely on ascending arguments. Point count and data pointers are taken only afterwards.
    sortVectorPair(ctx, log, 12, *p.args, *p.results);
    const int n = p.args->n;
    // A line needs two points. The cubic needs three, since CubSpline solves for the inner points
    // and with two there would be none.
    if (code == LINEAR && n <= 1)
        tooFewPoints(ctx, *sp, n, 1);
    if (code == CUBIC && n <= 2)
        tooFewPoints(ctx, *sp, n, 2);
    const double * x = values(*p.args);
    const double * y = values(*p.results);
    if (code == LINEAR)
        setupLinear(ctx, log, *sp, task, n, x, y);
    else
        setupCubic(ctx, log, *sp, task, n, x, y, p.args->Name, p.results->Name);
    if (task == 0) {
        // First and last follow the argument order, while the minima and maxima look at all
        // values. For results 1, 5, 2 firstY is 1 and lastY is 2, but yMax is 5.
        sp->firstX = x[0];
        sp->lastX = x[n - 1];
        sp->firstY = y[0];
        sp->lastY = y[n - 1];
        sp->xMin = vectorMin(ctx, log, p.args);
        sp->xMax = vectorMax(ctx, log, p.args);
        sp->yMin = vectorMin(ctx, log, p.results);
        sp->yMax = vectorMax(ctx, log, p.results);
        sp->OrgN = n;
        sp->OrgReady = 1;
    }
    else {
        // Here x points to the Y values and y to the X values, because pairOf swaps the roles for
        // task 1. That is why the Y members are filled from x.
        sp->revFirstY = x[0];
        sp->revLastY = x[n - 1];
        sp->revFirstX = y[0];
        sp->revLastX = y[n - 1];
        sp->RevN = n;
        sp->RevReady = 1;
    }
    return sp;
}

// deriv 0 gives the value, 1 to 3 the derivatives and -1 the integral from the first point of the
// table. Mode selects the direction as task does in setupSpline.
double SplineValue(const std::string & ctx, Log log, const SPLINE * sp, int mode, int deriv, double x) {
    if (sp == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(16), nullptr);
    if (!sp->Type)
        ProjectConvertError(ctx, nullptr, libErr(16), cfmt("%s->Type=NULL", sp->Name.c_str()));
    const int code = sp->Type->value;
    if (code != LINEAR && code != CUBIC)
        return 0;
    if (mode != 0 && mode != 1)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("Mode=%2d", mode));
    const bool forward = mode == 0;
    if (forward ? !sp->OrgReady : !sp->RevReady)
        ProjectConvertError(ctx, nullptr, libErr(16),
                            cfmt(forward ? "%s : original function" : "%s : reverse funktion", sp->Name.c_str()));
    const DVECTOR & args = forward ? *sp->OrgX : *sp->RevY;
    const DVECTOR & results = forward ? *sp->OrgY : *sp->RevX;
    const int n = forward ? sp->OrgN : sp->RevN;
    const double * xs = values(args);
    const double * ys = values(results);
    const double first = xs[0], last = xs[n - 1];
    // The end points themselves are included, so deriv 0 returns the exact table value there
    // without a search. Derivatives are 0 only strictly outside; at an end point they come from
    // the adjoining interval.
    if (x <= first || x >= last) {
        // outside the table the function keeps its end values
        const double endY = x <= first ? ys[0] : ys[n - 1];
        switch (deriv) {
        case 0:
            return endY;
        case -1:
            // Left of the table the integral runs backwards over the constant first value and
            // changes sign: with first = 1, ys[0] = 3 and x = -1 it is -6.
            if (x <= first)
                return (x - first) * ys[0];
            break;   // the integral up to the last point, then the constant end
        case 1: case 2: case 3:
            if (x < first || x > last)
                return 0;
            break;
        default:
            break;
        }
    }
    if (code == LINEAR) {
        const std::vector<double> & slopes = forward ? sp->OrgA : sp->RevA;
        const std::vector<double> & integrals = forward ? sp->OrgIntgY : sp->RevIntgY;
        // Adds the constant tail to the full table integral. The line formula would instead extend
        // the last slope beyond the table.
        if (deriv == -1 && x > last)
            return integrals[static_cast<std::size_t>(n - 1)] + (x - last) * ys[n - 1];
        return LinSplineVal(ctx, log, sp->Name, deriv, n, x, slopes.data(), xs, ys, integrals.data());
    }
    const std::vector<double> & a = forward ? sp->OrgA : sp->RevA;
    const std::vector<double> & b = forward ? sp->OrgB : sp->RevB;
    const std::vector<double> & c = forward ? sp->OrgC : sp->RevC;
    const std::vector<double> & d = forward ? sp->OrgD : sp->RevD;
    // The coefficients start at index 1, so the arguments are shifted to match and one interval
    // index serves all five arrays.
    return CubSplineVal(ctx, log, sp->Name, deriv, n, x, a.data(), b.data(), c.data(), d.data(), xs - 1);
}

// Needs n of at least 2, so that slopes[lo + 1] exists. The integral adds the part from xs[lo] to
// x to the stored sum up to xs[lo]: for (1,2), (3,6) and x = 2 it is (4 - 1) * 2 / 2 + 0 + 0 = 3.
double LinSplineVal(const std::string & ctx, Log, const std::string & name, int deriv, int n, double x,
                    const double * slopes, const double * xs, const double * ys, const double * integrals)
{
    const int lo = intervalOf(xs, 0, n - 1, x);
    const double dx = x - xs[lo];
    const double s = slopes[lo + 1];
    switch (deriv) {
    case 0:  return ys[lo] + s * dx;
    case 1:  return s;
    case 2:  return 0;
    case -1: return (x * x - xs[lo] * xs[lo]) * s / 2 + (ys[lo] - xs[lo] * s) * (x - xs[lo]) + integrals[lo];
    default:
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s: Deriv=%d", name.c_str(), deriv));
    }
}

// Computes a, b, c, d so that piece i is a + b*t + c*t^2 + d*t^3 with t = x - x[i]. Continuity of
// value, slope and curvature leaves a tridiagonal system for the inner c; kind supplies the two
// missing end conditions. All arrays count from 1 and need n + 1 slots.
int CubSpline(const std::string & ctx, Log log, const std::string & name, int n, const double * x,
              const std::string & xName, const double * y, const std::string & yName, double start, double end,
              int kind, double * a, double * b, double * c, double * d)
{
    if (n < 3)
        ProjectConvertError(ctx, nullptr, libErr(17), cfmt("%s: n=%d (must be > 2)", name.c_str(), n));
    if (kind < 0 || kind > 3)
        ProjectConvertError(ctx, nullptr, libErr(17), cfmt("%s: mass=%d (must be 0 .. 3", name.c_str(), kind));
    const std::size_t size = static_cast<std::size_t>(n + 1);
    std::vector<double> h(size, 0.0), lower(size, 0.0), diag(size, 0.0), upper(size, 0.0), r(size, 0.0);
    std::vector<double> sol(size, 0.0), alf(size, 0.0), gmm(size, 0.0), g(size, 0.0);
    for (int i = 1; i < n; ++i) {
        h[i] = x[i + 1] - x[i];
        // Written as a negated test so that NaN is rejected together with equal or descending
        // arguments. The widths are divisors further down.
        if (!(h[i] > 0))
            ProjectConvertError(ctx,
                cfmt("%s[%d]=%20.12f %s[%d]=%20.12f\n%s[%d]=%20.12f %s[%d]=%20.12f",
                     xName.c_str(), i, x[i], yName.c_str(), i, y[i],
                     xName.c_str(), i + 1, x[i + 1], yName.c_str(), i + 1, y[i + 1]),
                libErr(17), cfmt("\nMonotony error: %s\n", name.c_str()));
    }
    // unknowns c[2] .. c[n-1] as rows 1 .. m
    const int m = n - 2;
    // Row j belongs to point k = j + 1. The first and last rows still involve c[1] and c[n], which
    // the switch below eliminates. With n = 3 there is one row, and for kinds 1 to 3 both end
    // corrections fall on it.
    for (int k = 2; k <= n - 1; ++k) {
        const int j = k - 1;
        r[j] = 3 * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
        diag[j] = 2 * (h[k - 1] + h[k]);
        lower[j] = h[k - 1];
        upper[j] = h[k];
    }
    switch (kind) {
    case 0:
        // Kind 0 gives the two outermost pieces at each end the same cubic coefficient d. The rows
        // are scaled by h[2] / (h[1] + h[2]) and its mirror image, which leaves the simple
        // subtractions here.
        if (n > 3) {
            r[1] *= h[2] / (h[1] + h[2]);
            r[m] *= h[n - 2] / (h[n - 2] + h[n - 1]);
            diag[1] -= h[1];
            upper[1] -= h[1];
            diag[m] -= h[n - 1];
            lower[m] -= h[n - 1];
        }
        else {
            // With three points all c are equal and the curve is one parabola. For (0,0), (1,1),
            // (2,4) r becomes 6 / 3 = 2 and diag 4 / 2 = 2, so c = 1, b[1] = 0 and the curve is
            // x^2.
            r[1] /= 3;
            diag[1] /= 2;
        }
        break;
    case 1:
        // Kind 1 prescribes the slopes at both ends. With start 1 and end 3 for (0,0), (1,1),
        // (2,4) r stays 6 and diag drops from 4 to 3, so c[2] = 2 and c[1] = c[3] = -1.
        r[1] -= 1.5 * ((y[2] - y[1]) / h[1] - start);
        r[m] -= 1.5 * (end - (y[n] - y[n - 1]) / h[n - 1]);
        diag[1] -= h[1] / 2;
        diag[m] -= h[n - 1] / 2;
        break;
    case 2:
        // Kind 2 prescribes second derivatives. Since c is half of that, c[1] and c[n] are known
        // and move to the right-hand side.
        r[1] -= start * h[1] / 2;
        r[m] -= end * h[n - 1] / 2;
        break;
    default:
        // Kind 3 prescribes third derivatives, which are 6 * d and so fix the difference between
        // the end c and its neighbour.
        r[1] += start * h[1] * h[1] / 2;
        r[m] -= end * h[n - 1] * h[n - 1] / 2;
        diag[1] += h[1];
        diag[m] += h[n - 1];
        break;
    }
    trdiag(ctx, log, name, m, lower.data(), diag.data(), upper.data(), r.data(), 0, sol.data(), alf.data(),
           gmm.data(), g.data());
    for (int k = 2; k <= n - 1; ++k)
        c[k] = sol[k - 1];
    // Recovers the end values from the same conditions that changed the rows above, so both
    // switches must be altered together.
    switch (kind) {
    case 0:
        if (n > 3) {
            c[1] = c[2] + h[1] * (c[2] - c[3]) / h[2];
            c[n] = c[n - 1] + h[n - 1] * (c[n - 1] - c[n - 2]) / h[n - 2];
        }
        else
            c[1] = c[n] = c[2];
        break;
    case 1:
        c[1] = (1.5 * ((y[2] - y[1]) / h[1] - start) - c[2] * h[1] / 2) / h[1];
        c[n] = (1.5 * (end - (y[n] - y[n - 1]) / h[n - 1]) - c[n - 1] * h[n - 1] / 2) / h[n - 1];
        break;
    case 2:
        c[1] = start / 2;
        c[n] = end / 2;
        break;
    default:
        c[1] = c[2] - start * h[1] / 2;
        c[n] = c[n - 1] + end * h[n - 1] / 2;
        break;
    }
    for (int i = 1; i <= n; ++i)
        a[i] = y[i];
    // Needs the complete c including both ends, as each piece uses c[i] and c[i + 1]. Index n gets
    // only a and c, since no piece starts at the last point.
    for (int i = 1; i < n; ++i) {
        b[i] = (a[i + 1] - a[i]) / h[i] - h[i] * (c[i + 1] + 2 * c[i]) / 3;
        d[i] = (c[i + 1] - c[i]) / (3 * h[i]);
    }
    return 1;
}

// Solves a tridiagonal system by elimination without row exchange; only a pivot of exactly 0 is
// reported as singular. Arrays count from 1, and lower[1] and upper[n] are not read. A nonzero
// repeat reuses alpha and gamma from an earlier call with the same matrix, so only rhs may differ.
int trdiag(const std::string & ctx, Log log, const std::string & name, int n, const double * lower,
           const double * diag, const double * upper, const double * rhs, int repeat, double * solution,
           double * alpha, double * gamma, double * work)
{
    // A single equation is solved directly from diag and leaves alpha, gamma and work unwritten.
    if (n == 1) {
        if (diag[1] == 0)
            ProjectConvertError(ctx, nullptr, libErr(17), cfmt("%s: alpha[1] is singular", name.c_str()));
        solution[1] = rhs[1] / diag[1];
        return 1;
    }
    if (!repeat) {
        alpha[1] = diag[1];
        if (alpha[1] == 0)
            ProjectConvertError(ctx, nullptr, libErr(17), cfmt("%s: alpha[1] is singular", name.c_str()));
        gamma[1] = upper[1] / alpha[1];
        for (int i = 2; i <= n; ++i) {
            alpha[i] = diag[i] - lower[i] * gamma[i - 1];
            if (alpha[i] == 0) {
                const std::string text = cfmt("%s: alpha[%d] singular", name.c_str(), i);
                logText(log, text + "\n");
                ProjectConvertError(ctx, nullptr, libErr(17), text);
            }
            if (i < n)
                gamma[i] = upper[i] / alpha[i];
        }
    }
    work[1] = rhs[1] / alpha[1];
    for (int i = 2; i <= n; ++i)
        work[i] = (rhs[i] - lower[i] * work[i - 1]) / alpha[i];
    solution[n] = work[n];
    // Runs downwards because each unknown needs the one after it; the last is already known from
    // the forward pass.
    for (int i = n - 1; i >= 1; --i)
        solution[i] = work[i] - gamma[i] * solution[i + 1];
    return 1;
}

double CubSplineVal(const std::string & ctx, Log, const std::string & name, int deriv, int n, double x,
                    const double * a, const double * b, const double * c, const double * d, const double * xs)
{
    // The search starts at 1 to match the coefficients, and the result is at most n - 1, the last
    // index with b and d. There is no case for -1, so asking for an integral here ends in error
    // text 1.
    const int lo = intervalOf(xs, 1, n, x);
    const double t = x - xs[lo];
    switch (deriv) {
    case 0: return ((d[lo] * t + c[lo]) * t + b[lo]) * t + a[lo];
    case 1: return b[lo] + t * (3 * d[lo] * t + 2 * c[lo]);
    case 2: return 6 * d[lo] * t + 2 * c[lo];
    case 3: return 6 * d[lo];
    default:
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s: Deriv=%d", name.c_str(), deriv));
    }
}

} // namespace projconv
