/*
 * Fits a straight line or a parabola to the points of a 2D series by solving the normal equations,
 * and adds the result to the manager as an approximation. addRegression gathers the valid points,
 * lets linear or quadratic compute the coefficients in ascending powers (a + b x + c x²) and names
 * the outcome. Both fits report a refusal through their error text and leave the coefficients
 * untouched.
 */
#include "post_processor/analysis/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/UnitVector.h"
#include "post_processor/analysis/RegressionFrame.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

namespace least_squares {

namespace {

/*! Fewer than \a needed different values in \a x. */
bool tooFewDistinct(const std::vector<double> & x, std::size_t needed) {
    // Repeated x-values add no information to the fit: 1, 1, 1 is three points but one distinct
    // value. An empty x counts as too few, which also keeps the fits from dividing by n = 0.
    std::set<double> distinct;
    for (double v : x) {
        distinct.insert(v);
        if (distinct.size() >= needed)
            return false;
    }
    return true;
}

// Returns false in every case, so that a fit can report and leave in one statement.
bool refuse(std::string & errorText, const std::string & reason) {
    errorText = std::string(regression_frame::NOT_POSSIBLE) + reason;
    return false;
}

double det3(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
            double a33)
{
    return a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33 - a23 * a31) + a13 * (a21 * a32 - a22 * a31);
}

} // namespace

bool linear(const std::vector<double> & x, const std::vector<double> & y, double & a, double & b,
            std::string & errorText)
{
    if (x.size() != y.size() || tooFewDistinct(x, 2))
        return refuse(errorText, "Fewer than 2 different x-values");
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double denominator = n * sxx - sx * sx;
    // Still needed after the check for distinct values: rounding can cancel the difference to zero
    // when large x-values lie close together, and the sums can overflow.
    if (denominator == 0 || !std::isfinite(denominator))
        return refuse(errorText, "Denominator is zero");
    // For (0, 1), (1, 3), (2, 5): the denominator is 3 * 5 - 3 * 3 = 6, b = (3 * 13 - 3 * 9) / 6 =
    // 2 and a = 9 / 3 - 3 * 2 / 3 = 1.
    b = (n * sxy - sx * sy) / denominator;
    a = sy / n - sx * b / n;
    return true;
}

bool quadratic(const std::vector<double> & x, const std::vector<double> & y, double & a, double & b, double & c,
               std::string & errorText)
{
    if (x.size() != y.size() || tooFewDistinct(x, 3))
        return refuse(errorText, "Fewer than 3 different x-values");
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sx2 = 0, sx3 = 0, sx4 = 0, sxy = 0, sx2y = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double x2 = x[i] * x[i];
        sx += x[i];
        sy += y[i];
        sx2 += x2;
        sx3 += x2 * x[i];
        sx4 += x2 * x2;
        sxy += x[i] * y[i];
        sx2y += x2 * y[i];
    }
    const double d = det3(n, sx, sx2, sx, sx2, sx3, sx2, sx3, sx4);
    if (d == 0 || !std::isfinite(d))
        return refuse(errorText, "Determinant is zero");
    // Cramer's rule: the column of the wanted coefficient is replaced by (sy, sxy, sx2y). For y =
    // 1, 2, 5 at x = 0, 1, 2, d is 4 and the three determinants are 4, 0 and 4, giving 1 + x².
    a = det3(sy, sx, sx2, sxy, sx2, sx3, sx2y, sx3, sx4) / d;
    b = det3(n, sy, sx2, sx, sxy, sx3, sx2, sx2y, sx4) / d;
    c = det3(n, sx, sy, sx, sx2, sxy, sx2, sx3, sx2y) / d;
    return true;
}

int addRegression(kx_lib::DataManager & manager, int sourceId, int model, std::uint32_t first, std::uint32_t last,
                  ApproximationParameterList & parameters, std::string & errorText)
{
    Dim2DOutp * source = dynamic_cast<Dim2DOutp *>(manager.data(sourceId));
    if (source == nullptr || (model != 1 && model != 2)) {
        errorText = "Data not valid.";
        return -1;
    }
    ZBL::UnitVector x(source->header().xUnit(), 0), y(source->header().valueUnit(), 0);
    const ZBL::Unit own;
    // The range includes last and is cut at the end of the series; first > last yields no points,
    // which the fit then refuses.
    for (std::uint32_t i = first; i <= last && i < source->size(); ++i) {
        DimValue t, v;
        source->point(i, t, v, own);
        // A point is dropped as a pair, which keeps x and y equally long as the fits require.
        if (t.isValid() && v.isValid()) {
            x.values.push_back(t.value());
            y.values.push_back(v.value());
        }
    }
    std::vector<double> values(model == 1 ? 2 : 3);
    const bool fitted = model == 1 ? linear(x.values, y.values, values[0], values[1], errorText)
                                   : quadratic(x.values, y.values, values[0], values[1], values[2], errorText);
    if (!fitted)
        return -1;
    // Assigned only after a successful fit, so the caller's parameters survive a refusal.
    parameters = regression_frame::namedParameters(model, values);
    const int id = manager.addApproximationFromArrays(x, y, model, parameters,
                                                      std::vector<double>(x.values.size(), 1.0));
    regression_frame::nameApproximation(*manager.data(id),
                                        regression_frame::approximationName(*source, "_LinReg", model == 2));
    return id;
}

} // namespace least_squares
