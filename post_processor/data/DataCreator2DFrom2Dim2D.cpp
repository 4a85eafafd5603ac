/*
 * Joins two time series into one curve by pairing their values at equal times. update() checks and
 * refreshes both parents, then runs updateValues(), whose exceptions it turns into a message and a
 * false result. updateValues() brings both time axes to one unit, settles the time range and
 * interpolates the second series at the times of the first, after resampling both if a time step
 * is set. The setters change the range or step and recalculate only on request.
 */
#include "post_processor/data/DataCreator2DFrom2Dim2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>
#include <stdexcept>

#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DerivedHeader.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

namespace {

/*! Largest number of steps a resampling makes. */
const double MAX_RESAMPLED_POINTS = 5e7;

/*! The value of \a p in \a unit; a parameter without unit gives its number
    as stored. */
double valueIn(const ZBL::Parameter & p, const ZBL::Unit & unit) {
    return p.IO_unit == ZBL::Unit() ? p.value : p.get_value(unit);
}

/*! The mean of \a s over [p, q] (trapezoids of the piecewise-linear
    series); \a i is the first stored point after p, carried over from one
    step to the next.

    This is the true time average of the series over each step, on purpose:
    a step rule that weights only the points met inside the step gives other
    numbers. For the points (0 h, 0), (1.5 h, 3), (3 h, 0) and a step of 1 h
    this function gives 1.0, 2.5 and 1.0 for the steps ending at 1, 2 and
    3 h, where that rule gives 1.0, 2.0 and 1.3; but over the last step the
    series falls linearly from 2 to 0, so its average is 1.0, not 1.3. */
double meanOver(const ZBL::LinearSpline & s, double p, double q, std::size_t & i) {
    const std::vector<double> & x = s.x();
    const std::vector<double> & y = s.y();
    // i only moves forward, so successive calls must use the same spline with p not decreasing.
    // Points at or before p are skipped because s.value(p) already stands for the series there.
    while (i < x.size() && x[i] <= p)
        ++i;
    double sum = 0;
    double x0 = p;
    double v0 = s.value(p);
    // k runs ahead while i stays put; the next call moves i past the points used here. For the
    // series above with p = 1 and q = 2, the point at 1.5 adds 0.5 * (3 + 2) / 2 = 1.25.
    for (std::size_t k = i; k < x.size() && x[k] < q; ++k) {
        sum += (x[k] - x0) * (y[k] + v0) / 2;
        x0 = x[k];
        v0 = y[k];
    }
    // The closing trapezoid reaches from the last point met, or from p if there was none, to q. In
    // the example it adds 0.5 * (3 + 2) / 2 = 1.25, giving the mean 2.5 over the step. q must be
    // greater than p, as their difference is the divisor.
    sum += (q - x0) * (v0 + s.value(q)) / 2;
    return sum / (q - p);
}

ZBL::LinearSpline splineOf(const std::vector<double> & x, const std::vector<double> & y, std::string & error,
                           bool & ok)
{
    ZBL::LinearSpline s;
    // Only the end of x is given, so y must hold at least as many entries as x.
    s.setValues(x.begin(), x.end(), y.begin());
    ok = s.makeSpline(error);
    return s;
}

} // namespace

ZBL::LinearSpline resampleSpline(const ZBL::LinearSpline & spline, double h, bool average) {
    ZBL::LinearSpline result;
    const std::vector<double> & x = spline.x();
    const std::vector<double> & y = spline.y();
    const std::size_t m = x.size();
    // Written as !(h > 0) so that a NaN step is refused together with zero and negative ones.
    if (!(h > 0) || m == 0)
        return result;
    const double steps = std::trunc((x[m - 1] - x[0]) / h);
    // The upper limit is tested on the double, before the cast, so that a tiny step can neither
    // overflow the long nor fill the memory. The negated comparison also catches NaN.
    if (!(steps >= 1) || steps > MAX_RESAMPLED_POINTS)
        return result;
    const long n = static_cast<long>(steps);
    // n whole steps need n + 1 grid points. For x from 0 to 10 and h = 3, n is 3 and the grid is
    // 0, 3, 6, 9; for h = 5 it is 0, 5, 10.
    const long count = n + (x[m - 1] > x[0] + h * (n - 1) ? 1 : 0);
    std::vector<double> newX, newY;
    std::size_t i = 0;
    for (long k = 0; k < count; ++k) {
        // Each time is computed from the start instead of by adding h repeatedly, so rounding
        // errors do not build up over many steps.
        const double t = x[0] + h * k;
        newX.push_back(t);
        // The first point has no step before it to average over, so it keeps its stored value.
        if (k == 0)
            newY.push_back(y[0]);
        else if (!average)
            newY.push_back(spline.value(t));
        else
            newY.push_back(meanOver(spline, newX[k - 1], t, i));
    }
    // Closes the gap when the span is no multiple of h, as with the 10 in the example for h = 3.
    // This point takes the stored end value even when averaging.
    if (newX.back() < x[m - 1]) {
        newX.push_back(x[m - 1]);
        newY.push_back(y[m - 1]);
    }
    result.setValues(newX.begin(), newX.end(), newY.begin());
    std::string error;
    result.makeSpline(error);
    return result;
}

// The -1 defaults mean "not set": equal begin and end times leave the common range alone in
// updateValues(), and a step that is not positive turns resampling off.
DataCreator2DFrom2Dim2D::DataCreator2DFrom2Dim2D(int parentId1, int parentId2, DimOutp * data) :
    DataCreatorBase(data),
    m_parentId1(parentId1),
    m_parentId2(parentId2),
    m_beginTime("Begin time", -1, "d"),
    m_endTime("End time", -1, "d"),
    m_timeStep("Time step", -1, "h")
{
}

DataCreator2DFrom2Dim2D::DataCreator2DFrom2Dim2D(const std::vector<const DimOutp *> & parents, DimOutp * data) :
    DataCreatorBase(data, parents),
    m_parentId1(parentIdAt(0)),
    m_parentId2(parentIdAt(1)),
    m_beginTime("Begin time", -1, "d"),
    m_endTime("End time", -1, "d"),
    m_timeStep("Time step", -1, "h")
{
    // A null first parent or one of another type makes the cast yield null, and the range then
    // keeps its defaults.
    const Dim2DOutp * a = parents.empty() ? nullptr : dynamic_cast<const Dim2DOutp *>(parents.front());
    if (a != nullptr && a->size() > 0) {
        m_beginTime.set(a->xValue(0).value(), a->header().xUnit());
        m_endTime.set(a->xValue(a->size() - 1).value(), a->header().xUnit());
    }
}

bool DataCreator2DFrom2Dim2D::update(std::string & message, clib::Notification * notification) {
    if (parents().size() != 2) {
        message = "There must be exact 2 parents not " + std::to_string(parents().size());
        return false;
    }
    const Dim2DOutp * a = dynamic_cast<const Dim2DOutp *>(parents()[0]);
    const Dim2DOutp * b = dynamic_cast<const Dim2DOutp *>(parents()[1]);
    if (a == nullptr) {
        message = "Data 1 not valid";
        return false;
    }
    if (b == nullptr) {
        message = "Data 2 not valid";
        return false;
    }
    if (dynamic_cast<Dim2DOutp *>(data()) == nullptr) {
        message = "Base data (result) not valid";
        return false;
    }
    updateParents(notification);
    try {
        return updateValues(message);
    }
    catch (const std::exception & e) {
        // units that cannot be related (time axes of different quantities)
        message = e.what();
        return false;
    }
}

bool DataCreator2DFrom2Dim2D::updateValues(std::string & message) {
    // The reference casts throw on a wrong type; update() has already checked the count and the
    // types, so this method must be reached through it.
    const Dim2DOutp & A = dynamic_cast<const Dim2DOutp &>(*parents()[0]);
    const Dim2DOutp & B = dynamic_cast<const Dim2DOutp &>(*parents()[1]);
    Dim2DOutp & R = dynamic_cast<Dim2DOutp &>(*data());
    setDerivedHeader(R.header(), A.header(), A.header().value(DimHeader::Y_TITLE),
                     B.header().value(DimHeader::Y_TITLE), "Joined Morvena Output files");

    const std::vector<double> a = A.values().valuesAsDoubles();
    const std::vector<double> b = B.values().valuesAsDoubles();
    const ZBL::Unit timeUnit = A.header().xUnit();
    const std::vector<double> tA = A.times().valuesAsDoubles();
    ZBL::UnitVector tB;
    tB.unit = B.header().xUnit();
    tB.values = B.times().valuesAsDoubles();
    // Times are compared as plain numbers from here on, so B's must be in A's unit first: 90 min
    // become 1.5 when A uses hours.
    tB.convert(timeUnit);

    bool ok;
    const ZBL::LinearSpline sB = splineOf(tB.values, b, message, ok);
    if (!ok)
        return false;
    // Without a time step no spline is built from A, so its emptiness needs a test of its own
    // before front() and back() are called.
    if (tA.empty()) {
        message = "Data 1 holds no values";
        return false;
    }
    // Starts from the overlap of both series. With A over 0 to 10 and B over 2 to 8 this is 2 to
    // 8; a begin time of 3 and an end time of 6 then replace it by 3 to 6. With both parameters at
    // -1 neither condition below holds and the overlap stays.
    double start = std::max(tA.front(), tB.values.front());
    double end = std::min(tA.back(), tB.values.back());
    const double begin = valueIn(m_beginTime, timeUnit);
    const double last = valueIn(m_endTime, timeUnit);
    if (m_beginTime.value >= 0 && begin < last)
        start = begin;
    if (last > begin)
        end = last;

    std::vector<double> X, Y;
    if (m_timeStep.value > 0) {
        const double step = valueIn(m_timeStep, timeUnit);
        const ZBL::LinearSpline sA = splineOf(tA, a, message, ok);
        if (!ok)
            return false;
        // A step longer than one of the series gives an empty spline, hence n = 0 and no points.
        const ZBL::LinearSpline rA = resampleSpline(sA, step, true);
        const ZBL::LinearSpline rB = resampleSpline(sB, step, true);
        const std::size_t n = std::min(rA.size(), rB.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double t = rA.x()[i];
            if (t > end)
                break;
            if (t >= start) {
                X.push_back(rA.y()[i]);
                // Each grid starts at its own series' first time, so index i may mean another time
                // in rB. B is therefore looked up by t.
                Y.push_back(rB.value(t));
            }
        }
    }
    else {
        for (std::size_t i = 0; i < tA.size(); ++i) {
            const double t = tA[i];
            // Leaving the loop early relies on A's times being in rising order.
            if (t > end)
                break;
            if (t >= start) {
                X.push_back(a[i]);
                Y.push_back(sB.value(t));
            }
        }
    }
    // A's values form the x axis of the result, so A's value unit is passed where a time series
    // would have its time unit.
    if (!R.setFromVectors(X, Y, A.header().valueUnit(), B.header().valueUnit(), false)) {
        message = "Error while update values in result data";
        return false;
    }
    return true;
}

bool DataCreator2DFrom2Dim2D::notifyUpdate(bool notify) {
    // Without notify the result keeps its old points until the next update(). Several parameters
    // can thus be set with one recalculation at the last. The message of a failed update is
    // dropped here; only the false return tells of it.
    if (!notify)
        return true;
    std::string message;
    return update(message, nullptr);
}

bool DataCreator2DFrom2Dim2D::setBeginTime(const ZBL::Parameter & value, bool notify) {
    // The new value stays in place even if the update that follows fails.
    m_beginTime = value;
    return notifyUpdate(notify);
}

bool DataCreator2DFrom2Dim2D::setEndTime(const ZBL::Parameter & value, bool notify) {
    m_endTime = value;
    return notifyUpdate(notify);
}

bool DataCreator2DFrom2Dim2D::setTimeStep(const ZBL::Parameter & value, bool notify) {
    m_timeStep = value;
    return notifyUpdate(notify);
}

DataCreator2DFrom2Dim2D * DataCreator2DFrom2Dim2D::cloneFor(DimOutp * data) const {
    DataCreator2DFrom2Dim2D * copy = parents().empty() ? new DataCreator2DFrom2Dim2D(m_parentId1, m_parentId2, data)
                                                       : new DataCreator2DFrom2Dim2D(parents(), data);
    // Needed after construction, because the constructor for bound parents sets the range to A's
    // full time range and the step to -1.
    copy->m_beginTime = m_beginTime;
    copy->m_endTime = m_endTime;
    copy->m_timeStep = m_timeStep;
    return copy;
}

std::string & DataCreator2DFrom2Dim2D::serialize(std::string & buffer) const {
    std::string body;
    // Version 1 is written as 1 - 5000 = -4999, a negative number that no parent count can equal.
    binary_buffer::appendInt32(body, BODY_VERSION - 5000);
    serializeParentIds(body, {m_parentId1, m_parentId2}, "Parent vector not valid for DataCreator2DFrom2Dim2D");
    std::ostringstream parameters(std::ios::binary);
    m_beginTime.writeBinary(parameters);
    m_endTime.writeBinary(parameters);
    m_timeStep.writeBinary(parameters);
    // The header has to come first in the buffer, followed by the version with the parent ids and
    // then the three parameters in the order written above.
    serializeHeader(buffer);
    buffer += body;
    buffer += parameters.str();
    return buffer;
}

bool DataCreator2DFrom2Dim2D::reconnectParents(std::vector<DimOutp *> data,
                                               const std::vector<std::pair<int, int>> & idPairs)
{
    return reconnectTwoParents(data, idPairs, m_parentId1, m_parentId2);
}

bool DataCreator2DFrom2Dim2D::findParents(std::vector<DimOutp *> data) {
    return findTwoParents(data, m_parentId1, m_parentId2);
}

} // namespace morvena_data
