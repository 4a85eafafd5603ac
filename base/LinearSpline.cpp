#include "base/LinearSpline.h"

#include <algorithm>
#include <iomanip>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

namespace ZBL {

namespace {
/*! Most values a vector of a binary spline may hold. */
const unsigned int MAX_BINARY_VALUES = 10000;
}

void LinearSpline::clear() {
    *this = LinearSpline();
}


void LinearSpline::setValues(const std::vector<double> & xvals, const std::vector<double> & yvals) {
    const char * const FUNC_ID = "[LinearSpline::setValues]";
    if (xvals.size() != yvals.size())
        throw Exception(std::string("X and Y vector size mismatch."), FUNC_ID);
    if (xvals.empty())
        throw Exception(std::string("Input vectors are empty."), FUNC_ID);

    std::vector<double> newX, newY;
    eliminateConsecutive(xvals, yvals, newX, newY);
    setValues(newX.begin(), newX.end(), newY.begin());

    std::string errmsg;
    valid = makeSpline(errmsg);
    if (!errmsg.empty())
        message(FormatString("Error while makeSpline in setValues. %1").arg(errmsg), MSG_WARNING, FUNC_ID, 3);
}


bool LinearSpline::makeSpline(std::string & errmsg) {
    valid = false;
    m_slope.clear();
    if (m_x.empty() || m_x.size() != m_y.size()) {
        errmsg = "Invalid vector dimensions.";
        return false;
    }
    const std::size_t n = m_x.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // written as "not less" so that a not-a-number abscissa is refused as well
        if (!(m_x[i] < m_x[i + 1])) {
            errmsg = FormatString("X values are not strictly monotonic increasing (at position/index %1).")
                     .arg(static_cast<unsigned int>(i)).str();
            return false;
        }
    }
    m_slope.reserve(n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i + 1 < n; ++i)
        m_slope.push_back((m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]));
    valid = true;
    return true;
}


void LinearSpline::eliminateConsecutive(const std::vector<double> & x, const std::vector<double> & y,
                                        std::vector<double> & newX, std::vector<double> & newY)
{
    const char * const FUNC_ID = "[LinearSpline::eliminateConsecutive]";
    newX.clear();
    newY.clear();
    newX.push_back(x[0]);
    newY.push_back(y[0]);
    unsigned int skipped = 0;
    double remembered = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i] == newX.back()) {
            ++skipped;
            if (newX.back() != remembered) {
                message(FormatString("Duplicate x-value %1 found (and skipped).").arg(x[i]), MSG_WARNING, FUNC_ID, 3);
                remembered = x[i];
            }
        }
        else {
            newX.push_back(x[i]);
            newY.push_back(y[i]);
        }
    }
    // the final point of a table wins over the first of its duplicates
    if (x.back() == newX.back() && y.back() != newY.back()) {
        message(FormatString("Duplicate x-value found at the end. End y value %1 copied to the new spline (old y value: %2.")
                .arg(y.back()).arg(newY.back()), MSG_WARNING, FUNC_ID, 3);
        newY.back() = y.back();
    }
    if (skipped != 0)
        message(FormatString("Skipped a total of %1 values because of duplicate x-values.").arg(skipped),
                MSG_WARNING, FUNC_ID, 3);
}


bool LinearSpline::read(const std::string & xdata, const std::string & ydata, std::string * errmsg) {
    std::vector<double> xv, yv;
    string2vector(xdata, xv);
    string2vector(ydata, yv);
    if (xv.empty()) {
        if (errmsg != nullptr)
            *errmsg = "Missing data to read!";
        return false;
    }
    if (xv.size() != yv.size()) {
        if (errmsg != nullptr)
            *errmsg = "Number of x [" + std::to_string(xv.size()) + "] and y ["
                      + std::to_string(yv.size()) + "] values differs!";
        return false;
    }
    std::vector<double> newX, newY;
    eliminateConsecutive(xv, yv, newX, newY);
    m_x.swap(newX);
    m_y.swap(newY);
    std::string localMsg;
    valid = makeSpline(errmsg != nullptr ? *errmsg : localMsg);
    return valid;
}


void LinearSpline::read(const std::string & xdata, const std::string & ydata) {
    std::string errmsg;
    if (!read(xdata, ydata, &errmsg))
        throw Exception(errmsg, "[LinearSpline::read]");
}


void LinearSpline::write(std::ostream & out, unsigned int indent) const {
    // numbers are written the same whatever the process locale
    const std::locale oldLocale = out.imbue(std::locale::classic());
    const std::ios_base::fmtflags oldFlags = out.flags();
    const std::string indentation(indent, ' ');
    out << indentation;
    for (double v : m_x) {
        out << std::left << std::setw(15);
        writeNumber(out, v);
        out << "  ";
    }
    out << '\n' << indentation;
    for (double v : m_y) {
        out << std::left << std::setw(15);
        writeNumber(out, v);
        out << "  ";
    }
    out << '\n';
    out.flags(oldFlags);
    out.imbue(oldLocale);
}


void LinearSpline::readBinary(std::istream & in) {
    // read into temporaries so that a refused count leaves the spline unchanged
    std::vector<double> xv, yv;
    read_vector_binary(in, xv, MAX_BINARY_VALUES);
    read_vector_binary(in, yv, MAX_BINARY_VALUES);
    m_x.swap(xv);
    m_y.swap(yv);
}


void LinearSpline::writeBinary(std::ostream & out) const {
    write_vector_binary(out, m_x);
    write_vector_binary(out, m_y);
}


std::size_t LinearSpline::lowerIndex(double x) const {
    return static_cast<std::size_t>(std::lower_bound(m_x.begin(), m_x.end(), x) - m_x.begin());
}


inline std::size_t LinearSpline::lowerIndexNear(double x, std::size_t & hint) const {
    // k (1 <= k < n) is the answer of lowerIndex() exactly when
    // m_x[k-1] < x <= m_x[k]
    const std::size_t n = m_x.size();
    const double * X = m_x.data();
    std::size_t k = hint;
    if (k >= 1 && k < n) {
        if (X[k - 1] < x) {
            if (x <= X[k])
                return k;
            if (k + 1 < n && x <= X[k + 1]) {
                hint = k + 1;
                return k + 1;
            }
        }
        else if (k >= 2 && X[k - 2] < x) {
            // here x <= X[k - 1]
            hint = k - 1;
            return k - 1;
        }
    }
    k = lowerIndex(x);
    if (k >= 1 && k < n)
        hint = k;
    return k;
}


std::size_t LinearSpline::lowerIndexNear(double x) const {
    std::size_t hint = m_hint.index.load(std::memory_order_relaxed);
    const std::size_t before = hint;
    const std::size_t k = lowerIndexNear(x, hint);
    if (hint != before)
        m_hint.index.store(hint, std::memory_order_relaxed);
    return k;
}


namespace {

/*! Refuses evaluation of a spline whose x and y values differ in number (read
    from a damaged binary file and not prepared since), so that no look-up
    reads outside the vectors. */
void checkPoints(std::size_t xCount, std::size_t yCount, const char * location) {
    if (xCount == 0)
        throw Exception(std::string("Linear spline has no points."), location);
    if (xCount != yCount)
        throw Exception(std::string("Linear spline not properly initialized!"), location);
}

} // namespace


inline double LinearSpline::interpolate(double x, std::size_t & hint) const {
    const std::size_t n = m_x.size();
    if (n <= 1 || m_y.size() != n) {
        checkPoints(n, m_y.size(), "[LinearSpline::value]");
        return m_y[0];
    }
    // The extrapolation slopes are taken from the end points themselves (equal
    // to the stored slopes of a prepared spline), so that a spline whose slopes
    // were not computed yet is still evaluated safely.
    if (x > m_x[n - 1]) {
        if (extrapolationMethod == Linear) {
            const double lastSlope = (m_y[n - 1] - m_y[n - 2]) / (m_x[n - 1] - m_x[n - 2]);
            return (x - m_x[n - 1]) * lastSlope + m_y[n - 1];
        }
        return m_y[n - 1];
    }
    const std::size_t k = lowerIndexNear(x, hint);
    if (k == 0) {
        if (extrapolationMethod == Linear) {
            const double firstSlope = (m_y[1] - m_y[0]) / (m_x[1] - m_x[0]);
            return (x - m_x[0]) * firstSlope + m_y[0];
        }
        return m_y[0];
    }
    // weighted form, so that x == x[k] gives y[k] exactly
    const double t = (x - m_x[k - 1]) / (m_x[k] - m_x[k - 1]);
    return (1 - t) * m_y[k - 1] + t * m_y[k];
}


double LinearSpline::value(double x) const {
    std::size_t hint = m_hint.index.load(std::memory_order_relaxed);
    const std::size_t before = hint;
    const double v = interpolate(x, hint);
    if (hint != before)
        m_hint.index.store(hint, std::memory_order_relaxed);
    return v;
}


double LinearSpline::value(double x, std::size_t & hint) const {
    return interpolate(x, hint);
}


double LinearSpline::slope(double x) const {
    const std::size_t n = m_x.size();
    // the slopes must belong to the present points (readBinary() replaces the
    // points without preparing them)
    if (!valid || m_y.size() != n || m_slope.size() + 1 != n)
        throw Exception(std::string("Linear spline not properly initialized!"), "[LinearSpline::value]");
    if (n == 1)
        return 0;
    const std::size_t k = lowerIndex(x);
    if (k <= 1)
        return m_slope[0];
    if (k < n - 1)
        return m_slope[k - 1];
    return m_slope.back();
}


double LinearSpline::stepValue(double x) const {
    const std::size_t n = m_x.size();
    if (n <= 1 || m_y.size() != n) {
        checkPoints(n, m_y.size(), "[LinearSpline::stepValue]");
        return m_y[0];
    }
    if (x > m_x.back())
        return m_y.back();
    const std::size_t k = lowerIndexNear(x);
    if (k == 0)
        return m_y[0];
    if (x == m_x[k])
        return m_y[k];
    return m_y[k - 1];
}

} // namespace ZBL
