#ifndef BASE_LINEARSPLINE_H
#define BASE_LINEARSPLINE_H

#include <atomic>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace ZBL {

class LinearSplineGenerator;

/*! A piecewise-linear function given by points (x,y) with strictly increasing
    x, evaluated by linear interpolation between the points and by the chosen
    extrapolation rule beyond them.

    After changing the points with the range form of setValues() or with
    readBinary(), call makeSpline() before evaluating slopes.
*/
class LinearSpline {
public:
    /*! Rule for x outside [x first, x last]. */
    enum ExtrapolationMethod {
        Constant = 0,   ///< first/last y value
        Linear   = 1    ///< continue the first/last interval's straight line
    };

    LinearSpline() = default;
    LinearSpline(const LinearSpline &) = default;
    LinearSpline & operator=(const LinearSpline &) = default;
    virtual ~LinearSpline() {}

    /*! Back to the default state: no points, Constant, not valid. */
    void clear();
    /*! Number of y values. */
    unsigned int size() const { return static_cast<unsigned int>(m_y.size()); }
    /*! True when there is no x value. */
    bool empty() const { return m_x.empty(); }
    const std::vector<double> & x() const { return m_x; }
    const std::vector<double> & y() const { return m_y; }

    /*! Sets the points, removes consecutive duplicate x values (warnings) and
        prepares the spline. Throws for vectors of different or zero length;
        a failed preparation is reported as a warning and leaves the spline
        invalid. Resets the extrapolation method to Constant. */
    void setValues(const std::vector<double> & xvals, const std::vector<double> & yvals);

    /*! Copies the points [xFirst, xLast) and the y values starting at yFirst.
        No duplicate removal, no preparation: call makeSpline() afterwards. */
    template <typename IterX, typename IterY>
    void setValues(IterX xFirst, IterX xLast, IterY yFirst) {
        clear();
        for (; xFirst != xLast; ++xFirst, ++yFirst) {
            m_x.push_back(*xFirst);
            m_y.push_back(*yFirst);
        }
    }

    /*! Checks the points and computes the slopes. On failure errmsg holds the
        reason and the result is false. */
    bool makeSpline(std::string & errmsg);

    /*! Copies x and y into newX and newY without consecutive duplicate
        abscissae (the first point of a run is kept; the last y of the input
        wins at the end). x must not be empty. */
    static void eliminateConsecutive(const std::vector<double> & x, const std::vector<double> & y,
                                     std::vector<double> & newX, std::vector<double> & newY);

    /*! Reads x and y values from two texts of numbers. Returns false and puts
        the reason into *errmsg (when given) on failure; for missing or
        mismatching values the spline is left unchanged. */
    bool read(const std::string & xdata, const std::string & ydata, std::string * errmsg);
    /*! As above, but throws ZBL::Exception on failure. */
    void read(const std::string & xdata, const std::string & ydata);

    /*! Writes two lines: x values and y values, each value left-aligned in 15
        characters followed by two blanks, every line indented by indent blanks. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Reads x and y as counted vectors (at most 10000 values each). Slopes and
        the valid flag are not recomputed. */
    void readBinary(std::istream & in);
    /*! Writes x and y as counted vectors. */
    void writeBinary(std::ostream & out) const;

    /*! Interpolated value with extrapolation; requires at least one point. */
    double value(double x) const;
    /*! The same value, with the caller's own remembered interval \a hint
        (start with 0) instead of the spline's: callers that evaluate one
        spline at several slowly moving points (one per grid element) keep
        one hint per point, so that each look-up starts next to its answer. */
    double value(double x, std::size_t & hint) const;
    /*! value(x, *hint), or value(x) when \a hint is null. */
    double value(double x, std::size_t * hint) const { return hint != nullptr ? value(x, *hint) : value(x); }
    /*! Slope of the interval that holds x (nearest interval outside the
        table); throws when the spline is not valid. */
    double slope(double x) const;
    /*! The y value of the point at or to the left of x (no interpolation);
        requires at least one point. */
    double stepValue(double x) const;

    /*! Extrapolation rule; a public setting. */
    ExtrapolationMethod extrapolationMethod = Constant;

private:
    std::vector<double> m_x;        ///< Abscissae, strictly increasing when valid.
    std::vector<double> m_y;        ///< Ordinates, one per abscissa.
    std::vector<double> m_slope;    ///< n-1 slopes, computed by makeSpline().

public:
    /*! True once makeSpline() succeeded for the current points. */
    bool valid = false;

private:
    /*! First index k with m_x[k] >= x; m_x.size() when there is none. */
    std::size_t lowerIndex(double x) const;
    /*! The same, for an x within [x first, x last]: first tries the interval
        of the previous look-up and its two neighbours (the solver asks for
        values that move little between calls), then searches. */
    std::size_t lowerIndexNear(double x) const;
    /*! lowerIndexNear() starting from, and updating, the interval \a hint. */
    std::size_t lowerIndexNear(double x, std::size_t & hint) const;
    /*! value() with the look-up starting from, and updating, \a hint
        (inlined into both forms of value()). */
    double interpolate(double x, std::size_t & hint) const;

    /*! Interval of the last look-up (index of its right point; 0 none). Only
        a starting guess, checked before use: relaxed atomic, so that threads
        evaluating one spline together see a valid index, and reset by
        copies. */
    struct LookupHint {
        std::atomic<std::size_t> index{0};
        LookupHint() = default;
        LookupHint(const LookupHint &) {}
        LookupHint & operator=(const LookupHint &) { index.store(0, std::memory_order_relaxed); return *this; }
    };
    mutable LookupHint m_hint;

    friend class LinearSplineGenerator;
};

} // namespace ZBL

#endif // BASE_LINEARSPLINE_H
