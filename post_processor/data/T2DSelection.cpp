/*
 * Keeps a range of indices within one time series. The index setters check against the size of the
 * series and store through the base class; the value setters turn a time into an index by binary
 * search and hand it to the index setters for both dimensions. The series is held by plain pointer
 * and not deleted here.
 */
#include "post_processor/data/T2DSelection.h"

#include "post_processor/data/Dim2DOutp.h"

namespace {
const char * const WRONG_PARAMETER = "Wrong parameter in 2D-Selection";
}

T2DSelection::T2DSelection(Dim2DOutp * series) :
    TSelectionBase(2),
    m_series(series)
{
}

T2DSelection::T2DSelection(Dim2DOutp * series, const T2DSelection & other) :
    TSelectionBase(2),
    m_series(series)
{
    // The start goes first because setEnd() compares with the stored start. Dimension 1 keeps its
    // initial (0, 0).
    setStart(other.start(0), 0);
    setEnd(other.end(0), 0);
}

bool T2DSelection::hasPoints() const {
    return m_series != nullptr && !m_series->isEmpty();
}

DimValue T2DSelection::valueAt(unsigned int index, unsigned int dimension) const {
    if (dimension == 0)
        return m_series->xValue(index);
    if (dimension == 1)
        return m_series->valueAt(index, ZBL::Unit());
    throw parameter_error(WRONG_PARAMETER);
}

DimValue T2DSelection::startValue(unsigned int dimension) const {
    if (dimension > 1)
        throw parameter_error(WRONG_PARAMETER);
    return valueAt(start(dimension), dimension);
}

DimValue T2DSelection::endValue(unsigned int dimension) const {
    if (dimension > 1)
        throw parameter_error(WRONG_PARAMETER);
    return valueAt(end(dimension), dimension);
}

void T2DSelection::selectAll() {
    const unsigned int last = m_series != nullptr && m_series->size() > 0 ? m_series->size() - 1 : 0;
    for (unsigned int d = 0; d < 2; ++d) {
        // The base setters are called directly because the overrides return without storing
        // anything when the series is missing or empty.
        TSelectionBase::setStart(0, d);
        TSelectionBase::setEnd(last, d);
    }
}

void T2DSelection::setStart(unsigned int index, unsigned int dimension) {
    if (!hasPoints())
        return;
    // size() - 1 cannot wrap around here, since hasPoints() has ruled out an empty series.
    if (index > m_series->size() - 1)
        throw Dim2DOutp::RangeError("Index to big in T2DSelection::setStart");
    TSelectionBase::setStart(index, dimension);
}

void T2DSelection::setEnd(unsigned int index, unsigned int dimension) {
    if (!hasPoints())
        return;
    if (index > m_series->size() - 1)
        throw Dim2DOutp::RangeError("Index to big in T2DSelection::setEnd");
    // Only the end is compared with its partner, so set the start first when moving both: going
    // from 2..5 to 0..1, setEnd(1) would throw while the start is still 2.
    if (index < start(dimension))
        throw Dim2DOutp::RangeError("Index less than start in T2DSelection::setEnd");
    TSelectionBase::setEnd(index, dimension);
}

unsigned int T2DSelection::lowerBound(const DimValue & value) const {
    unsigned int lo = 0, hi = m_series->size();
    // Times before lo are less than the value, those from hi on are not, which needs ascending
    // times. For times 0, 10, 20 and value 15, mid = 1 moves lo to 2, then mid = 2 moves hi to 2,
    // and 2 is returned.
    while (lo < hi) {
        const unsigned int mid = lo + (hi - lo) / 2;
        if (m_series->xValue(mid) < value)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void T2DSelection::setStartByValue(const DimValue & value, unsigned int dimension) {
    unsigned int a = 0;
    if (m_series != nullptr && m_series->isSorted()) {
        if (dimension != 0)
            throw parameter_error(WRONG_PARAMETER);
        const unsigned int i = lowerBound(value);
        if (i >= 1 && i < m_series->size())
            a = i;
    }
    setStart(a, 0);
    setStart(a, 1);
}

void T2DSelection::setEndByValue(const DimValue & value, unsigned int dimension) {
    if (m_series == nullptr || m_series->isEmpty())
        return;
    unsigned int a = m_series->size() - 1;
    if (m_series->isSorted()) {
        if (dimension != 0)
            throw parameter_error(WRONG_PARAMETER);
        // The end can lie after the value: 15 in times 0, 10, 20 gives index 2. setEnd() throws if
        // the index found lies before the current start.
        const unsigned int i = lowerBound(value);
        if (i > 0 && i < m_series->size())
            a = i;
    }
    setEnd(a, 0);
    setEnd(a, 1);
}
