/*
 * Holds a time series as two parallel arrays, times and values, plus a copy of the values in the
 * SI base unit that is built only when first needed. Once new points and units are in place,
 * finishFill marks that copy as pending and resets the sort check and the selection. Asking for a
 * value in another unit converts the whole series from the SI copy and records the new unit in the
 * header. Selections are inclusive index ranges, which the extremes follow, while mean and
 * integral take explicit indices. The binary reader follows the writer's field order and branches
 * for older versions.
 */
#include "post_processor/data/Dim2DOutp.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

#include "base/StringUtils.h"
#include "base/UnitList.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/SizedString.h"

namespace {

const char * const INDEX_ERROR = "Index out of Range in Dim2DOutp";
const char * const SIZE_ERROR = "x and y-range has not the same size";

/*! Orders (time, value) pairs by time, stably. */
template <typename T>
void sortByTime(std::vector<std::pair<T, T> > & points) {
    // Only the times are compared, so points at the same time keep their input order: (2, 5), (1,
    // 7), (2, 3) becomes (1, 7), (2, 5), (2, 3).
    std::stable_sort(points.begin(), points.end(),
                     [](const std::pair<T, T> & a, const std::pair<T, T> & b) { return a.first < b.first; });
}

} // namespace

Dim2DOutp::Dim2DOutp(std::uint32_t n) :
    DimOutp(1),
    m_times(n),
    m_values(n),
    m_siValues(n),
    m_selection(this)
{
    resetSelection();
}

Dim2DOutp::Dim2DOutp(const DimHeader & header) :
    DimOutp(header),
    m_selection(this)
{
}

// The selection is rebuilt with this as its owner instead of being copied plainly, because it must
// refer to the new series and not to other. The pending flag and its two units travel with
// m_siValues, since they say whether that array is filled and how to fill it.
Dim2DOutp::Dim2DOutp(const Dim2DOutp & other) :
    DimOutp(other),
    m_times(other.m_times),
    m_values(other.m_values),
    m_siValues(other.m_siValues),
    m_siPending(other.m_siPending),
    m_siConvert(other.m_siConvert),
    m_siFrom(other.m_siFrom),
    m_siTo(other.m_siTo),
    m_selection(this, other.m_selection),
    m_reservedFlag1(other.m_reservedFlag1),
    m_reservedFlag2(other.m_reservedFlag2),
    m_reservedByte1(other.m_reservedByte1),
    m_reservedByte2(other.m_reservedByte2),
    m_reservedInt1(other.m_reservedInt1),
    m_reservedInt2(other.m_reservedInt2)
{
}

Dim2DOutp::Dim2DOutp(const ZBL::UnitVector & x, const ZBL::UnitVector & y, const std::string & name, bool sort) :
    DimOutp(1),
    m_selection(this)
{
    // Both arrays are indexed together everywhere, so unequal lengths are refused before anything
    // is stored.
    if (x.size() != y.size())
        throw RangeError(SIZE_ERROR);
    std::vector<double> xs = x.values, ys = y.values;
    // Times and values are sorted as pairs, since sorting the times alone would attach values to
    // the wrong times.
    if (sort) {
        std::vector<std::pair<double, double> > points;
        for (std::size_t i = 0; i < xs.size(); ++i)
            points.emplace_back(xs[i], ys[i]);
        sortByTime(points);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            xs[i] = points[i].first;
            ys[i] = points[i].second;
        }
    }
    m_times = DimValueVector(xs.data(), static_cast<std::uint32_t>(xs.size()));
    m_values = DimValueVector(ys.data(), static_cast<std::uint32_t>(ys.size()));
    setName(name);
    // The header is cleared before the units go in, as clearing it afterwards would lose them
    // again.
    header().clear();
    setUnits(x.unit, y.unit);
    setReserved(-1);
    setModified(false);
    clearChartIndices();
    finishFill(true);
    setOutputType(1);
    // The creator receives x and y as they were passed in, not the sorted copies xs and ys.
    setCreator(new morvena_data::Creator2DFromArray(this, x, y, name));
}

Dim2DOutp::~Dim2DOutp() = default;

// --- filling ---

void Dim2DOutp::setUnits(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit) {
    header().setXUnit(timeUnit);
    header().setXUnitAsRead(timeUnit);
    header().setValueUnit(valueUnit);
    header().setValueUnitAsRead(valueUnit);
}

// Common end of a fill. With withUnits set, the header units must already be in place, because the
// SI copy is planned from them; without it the unit state is left alone, as resize needs.
void Dim2DOutp::finishFill(bool withUnits) {
    if (withUnits) {
        // This comes first because makeSICopy takes over m_unitsDefined as its decision whether to
        // convert at all.
        updateUnitsDefined();
        makeSICopy();
    }
    // Clears the cached answer of isSorted, which belonged to the previous times.
    m_sortChecked = false;
    m_sorted = false;
    m_reservedByte1 = 1;
    m_reservedByte2 = 0;
    m_reservedInt1 = 1;
    m_reservedInt2 = 0;
    resetSelection();
}

// Exchanges the points with other without copying them, so other ends up with the former points of
// this series. The header is copied and not exchanged: other keeps its own.
void Dim2DOutp::takePointsOf(Dim2DOutp & other) {
    if (&other == this)
        return;
    m_times.swap(other.m_times);
    m_values.swap(other.m_values);
    m_siValues.swap(other.m_siValues);
    // The pending state has to move along with m_siValues; otherwise an empty SI array could be
    // taken for a finished one.
    std::swap(m_siPending, other.m_siPending);
    std::swap(m_siConvert, other.m_siConvert);
    std::swap(m_siFrom, other.m_siFrom);
    std::swap(m_siTo, other.m_siTo);
    header() = other.header();
    m_unitsDefined = other.m_unitsDefined;
    m_sortChecked = false;
    m_sorted = false;
    // The selection is reset on both sides after the exchange, because each series may now have a
    // different number of points.
    resetSelection();
    other.m_sortChecked = false;
    other.m_sorted = false;
    other.resetSelection();
}

void Dim2DOutp::resize(std::uint32_t n) {
    m_times.resize(n);
    m_values.resize(n);
    m_siValues.resize(n);
    m_siPending = false;
    resetBase();
    setOutputType(1);
    finishFill(false);
}

// Reports unequal lengths by returning false and leaves the series untouched, whereas setValues
// and takeValues throw RangeError for the same input.
bool Dim2DOutp::setFromUnitVectors(const ZBL::UnitVector & x, const ZBL::UnitVector & y) {
    if (x.size() != y.size())
        return false;
    resetBase();
    setUnits(x.unit, y.unit);
    m_times = DimValueVector(x.values.data(), static_cast<std::uint32_t>(x.size()));
    m_values = DimValueVector(y.values.data(), static_cast<std::uint32_t>(y.size()));
    setOutputType(1);
    finishFill(true);
    return true;
}

bool Dim2DOutp::setValues(const DimValueVector & times, const DimValueVector & values,
                          const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool sort)
{
    if (times.size() != values.size())
        throw RangeError(SIZE_ERROR);
    // The sorted points are built in local arrays and swapped in afterwards, so the inputs are
    // never changed.
    if (sort) {
        std::vector<std::pair<DimValue, DimValue> > points;
        for (std::uint32_t i = 0; i < times.size(); ++i)
            points.emplace_back(times[i], values[i]);
        sortByTime(points);
        DimValueVector t(times.size()), v(values.size());
        for (std::uint32_t i = 0; i < times.size(); ++i) {
            t.set(i, points[i].first);
            v.set(i, points[i].second);
        }
        m_times.swap(t);
        m_values.swap(v);
    }
    else {
        m_times = times;
        m_values = values;
    }
    setUnits(timeUnit, valueUnit);
    finishFill(true);
    return true;
}

bool Dim2DOutp::setFromVectors(const std::vector<double> & times, const std::vector<double> & values,
                               const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool sort)
{
    if (times.size() != values.size())
        return false;
    DimValueVector t(times.data(), static_cast<std::uint32_t>(times.size()));
    DimValueVector v(values.data(), static_cast<std::uint32_t>(values.size()));
    // The unsorted case can hand over t and v by swapping, since they are local; the sorted case
    // needs new arrays in any case.
    return sort ? setValues(t, v, timeUnit, valueUnit, true) : takeValues(t, v, timeUnit, valueUnit);
}

// Takes the arrays over without copying and leaves times and values empty for the caller. Unequal
// lengths throw before either is touched.
bool Dim2DOutp::takeValues(DimValueVector & times, DimValueVector & values,
                           const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit)
{
    if (times.size() != values.size())
        throw RangeError(SIZE_ERROR);
    // The detour through t and v keeps the old points out of the caller's arrays; they are
    // released when this method returns.
    DimValueVector t, v;
    t.swap(times);
    v.swap(values);
    m_times.swap(t);
    m_values.swap(v);
    setUnits(timeUnit, valueUnit);
    finishFill(true);
    return true;
}

// --- access ---

bool Dim2DOutp::point(std::uint32_t i, DimValue & time, DimValue & value, const ZBL::Unit & unit) {
    if (i >= size()) {
        time = DimValue();
        value = DimValue();
        return false;
    }
    // The value is fetched first because valueAt can throw on a unit that does not fit, and time
    // is then still unchanged.
    value = valueAt(i, unit);
    time = m_times[i];
    return true;
}

DimValue Dim2DOutp::xValue(std::uint32_t i) const {
    if (i >= m_times.size())
        throw RangeError(INDEX_ERROR);
    return m_times[i];
}

DimValue Dim2DOutp::value(std::uint32_t i) const {
    if (i >= m_values.size())
        throw RangeError(INDEX_ERROR);
    return m_values[i];
}

// Not a plain read: the whole series is converted to unit and stays in it, so later calls of value
// return numbers in that unit too. A unit with id 0 keeps the present one. Alternating between two
// units converts every point on each call.
DimValue Dim2DOutp::valueAt(std::uint32_t i, const ZBL::Unit & unit) {
    if (i >= m_values.size())
        throw RangeError(INDEX_ERROR);
    updateUnitsDefined();
    changeValueUnit(unit.id() == 0 ? header().valueUnit() : unit);
    return m_values[i];
}

bool Dim2DOutp::setXValue(std::uint32_t i, const DimValue & time) {
    if (i >= m_times.size())
        return false;
    m_times.set(i, time);
    // A changed time can break or restore the order, so the next isSorted has to scan again.
    m_sortChecked = false;
    return true;
}

// Takes value in unit, or in the present value unit if the id is 0, and stores it twice: in the
// header's value unit and in the SI unit. With a series in kN and a base unit of N, setting 500 N
// stores 0.5 and 500.
bool Dim2DOutp::setValue(std::uint32_t i, const DimValue & value, const ZBL::Unit & unit) {
    if (i >= m_values.size())
        return false;
    const ZBL::Unit u = unit.id() == 0 ? header().valueUnit() : unit;
    updateUnitsDefined();
    const ZBL::Unit & si = header().valueBaseUnit();
    // While the copy is pending m_siValues is empty, so it must be built before a single element
    // of it can be set.
    materializeSICopy();
    // With a unit missing on either axis no conversion is possible, and both arrays take the
    // number as it is.
    if (!m_unitsDefined) {
        m_values.set(i, value);
        m_siValues.set(i, value);
        return true;
    }
    if (u.baseUnitId() != si.id())
        throw UnitConversionError("Cannot convert into " + u.name() + " (SI: " + si.name() + ")");
    m_values.set(i, converted(value, u, header().valueUnit()));
    m_siValues.set(i, converted(value, u, si));
    return true;
}

bool Dim2DOutp::setPoint(std::uint32_t i, const DimValue & time, const DimValue & value, const ZBL::Unit & unit) {
    if (i >= size())
        return false;
    // The value goes first because it can fail or throw on its unit; the time is then not changed
    // alone.
    if (!setValue(i, value, unit))
        return false;
    return setXValue(i, time);
}

bool Dim2DOutp::setPoint(std::uint32_t i, double time, double value, const ZBL::Unit & unit) {
    return setPoint(i, DimValue(time), DimValue(value), unit);
}

LibMatrix::xyVector Dim2DOutp::toXYVector() const {
    LibMatrix::xyVector xy(size());
    xy.name = name();
    for (std::uint32_t i = 0; i < size(); ++i) {
        xy.xValues[i] = m_times[i].value();
        xy.yValues[i] = m_values[i].value();
    }
    return xy;
}

// --- selection ---

bool Dim2DOutp::isWholeRangeSelected() const {
    if (m_selection.start(0) != 0)
        return false;
    // The end index is inclusive: five points are wholly selected from 0 to 4.
    return size() == m_selection.end(0) + 1;
}

void Dim2DOutp::resetSelection() {
    m_selection.selectAll();
}

// Accepts indices beyond the data and in either order. With five points, 7 and 2 are first limited
// to 4 and 2, then swapped, which selects 2 to 4. An empty series gets 0 to 0, as size() - 1 would
// wrap around there.
void Dim2DOutp::setSelection(std::uint32_t first, std::uint32_t last) {
    if (isEmpty()) {
        first = last = 0;
    }
    else {
        first = std::min(first, size() - 1);
        last = std::min(last, size() - 1);
        if (last < first)
            std::swap(first, last);
    }
    // Set the start first to 0, so that the end check passes in any order.
    for (unsigned int d = 0; d < 2; ++d) {
        m_selection.setStart(0, d);
        m_selection.setEnd(last, d);
        m_selection.setStart(first, d);
    }
}

void Dim2DOutp::setSelection(const T2DSelection & other) {
    setSelection(other.start(0), other.end(0));
}

bool Dim2DOutp::setSelectionByTime(const DimValue & t0, const DimValue & t1) {
    // A reversed interval is refused with the selection unchanged, unlike reversed indices in
    // setSelection, which are swapped.
    if (t0 > t1)
        return false;
    m_selection.setStartByValue(t0, 0);
    m_selection.setEndByValue(t1, 0);
    return true;
}

// Looks only at the selected points, both ends included, and gives a default DimValue for an empty
// array. The indices are limited to v here as well, so a selection that reaches past the data does
// not lead to a read outside it.
DimValue Dim2DOutp::selectedExtreme(const DimValueVector & v, bool maximum) const {
    if (v.size() == 0)
        return DimValue();
    const std::uint32_t a = std::min(m_selection.start(0), v.size() - 1);
    const std::uint32_t e = std::min(m_selection.end(0), v.size() - 1);
    if (e <= a)
        return v[a];
    return maximum ? v.maxInRange(a, e) : v.minInRange(a, e);
}

DimValue Dim2DOutp::minValue() const { return selectedExtreme(m_values, false); }
DimValue Dim2DOutp::maxValue() const { return selectedExtreme(m_values, true); }
DimValue Dim2DOutp::minXValue() const { return selectedExtreme(m_times, false); }
DimValue Dim2DOutp::maxXValue() const { return selectedExtreme(m_times, true); }

// Compares name, times and the values in their present unit. Units and selection do not count, so
// the same series held in two different units can compare as different.
bool Dim2DOutp::equals(const DimOutp & other) const {
    const Dim2DOutp * series = dynamic_cast<const Dim2DOutp *>(&other);
    return series != nullptr && series->size() == size() && series->name() == name()
        && series->m_times == m_times && series->m_values == m_values;
}

// --- statistics ---

namespace {
bool segmentValueUsable(const DimValue & v) {
    return v.isValid() && !std::isnan(v.value());
}
} // namespace

// Adds up trapezoids between neighbouring points from a to e. Times 0, 2, 3 with values 1, 3, 5
// give 2 * 4 / 2 + 1 * 8 / 2 = 8 for weighted and 3 for span. A segment with an unusable end is
// left out of both sums, so one missing value inside the range removes the two segments beside it.
bool Dim2DOutp::segmentSums(std::uint32_t a, std::uint32_t e, double & weighted, double & span) const {
    weighted = 0.0;
    span = 0.0;
    // The empty check must come first, because size() - 1 wraps around at zero points and would
    // let any e pass.
    if (isEmpty() || e > size() - 1)
        return false;
    bool any = false;
    for (std::uint32_t i = a; i < e; ++i) {
        const DimValue t0 = m_times[i], t1 = m_times[i + 1], v0 = m_values[i], v1 = m_values[i + 1];
        // a gap: a missing value, or a not-a-number that a result file
        // holds where the solver wrote no value ("1.#QNAN")
        if (!segmentValueUsable(t0) || !segmentValueUsable(t1) || !segmentValueUsable(v0) || !segmentValueUsable(v1))
            continue;
        const double dt = t1.value() - t0.value();
        weighted += dt * (v0.value() + v1.value()) * 0.5;
        span += dt;
        any = true;
    }
    // A range without segments, such as a equal to e, counts as success with both sums 0, while a
    // range whose segments are all gaps fails.
    return any || a >= e;
}

bool Dim2DOutp::timeWeightedMean(std::uint32_t a, std::uint32_t e, double & mean) const {
    double weighted, span;
    // A span of zero, as for a single point, has no mean, though integral accepts it and returns
    // 0. On failure mean is not written.
    if (!segmentSums(a, e, weighted, span) || span == 0.0)
        return false;
    mean = weighted / span;
    return true;
}

bool Dim2DOutp::integral(std::uint32_t a, std::uint32_t e, double & result) const {
    double weighted, span;
    if (!segmentSums(a, e, weighted, span))
        return false;
    result = weighted;
    return true;
}

// --- units ---

void Dim2DOutp::updateUnitsDefined() {
    m_unitsDefined = header().xUnit().id() != 0 && header().valueUnit().id() != 0;
}

// Scans once and remembers the result until a change of the times clears m_sortChecked. Equal
// neighbouring times still count as sorted.
bool Dim2DOutp::isSorted() const {
    if (m_sortChecked)
        return m_sorted;
    m_sortChecked = true;
    m_sorted = true;
    for (std::uint32_t i = 1; i < m_times.size(); ++i)
        if (m_times[i] < m_times[i - 1]) {
            m_sorted = false;
            break;
        }
    return m_sorted;
}

// Missing values pass through unchanged, so a gap stays a gap in every unit.
DimValue Dim2DOutp::converted(const DimValue & v, const ZBL::Unit & from, const ZBL::Unit & to) {
    if (!v.isValid() || from == to)
        return v;
    double x = v.value();
    ZBL::UnitList::instance().convert(from.id(), to.id(), x);
    return DimValue(x);
}

// Only plans the SI copy: it notes the two units and whether to convert, and the work waits for
// materializeSICopy. Series whose values are never changed or converted are thus spared a second
// array.
void Dim2DOutp::makeSICopy() {
    header().setValueUnit(header().valueUnit());        // the SI unit follows the value unit
    m_siFrom = header().valueUnit();
    m_siTo = header().valueBaseUnit();
    m_siConvert = m_unitsDefined;
    // Swapping with an empty temporary drops the old SI values, which no longer match m_values.
    DimValueVector().swap(m_siValues);
    m_siPending = true;
}

// Carries out the planned copy from m_values, which must still be in the unit m_siFrom. Callers
// therefore run it before they change a value or its unit. Once the copy exists, further calls
// return at once.
void Dim2DOutp::materializeSICopy() const {
    if (!m_siPending)
        return;
    const std::uint32_t n = m_values.size();
    DimValueVector copy(n);
    const DimValue * v = m_values.data();
    DimValue * c = copy.data();
    if (m_siConvert && m_siFrom != m_siTo) {
        // the relation of the two units once, not for every value
        double factor = 1.0;
        ZBL::UnitData::operation_t op = ZBL::UnitData::OP_SPECIAL;
        m_siFrom.relateTo(m_siTo, factor, op);
        for (std::uint32_t i = 0; i < n; ++i) {
            // The relation found above is applied directly: with OP_ADD and a factor of 273.15, 20
            // becomes 293.15. A relation that is neither a sum, a product nor none goes through
            // the unit list for each value.
            if (!v[i].isValid())
                c[i] = v[i];
            else if (op == ZBL::UnitData::OP_ADD)
                c[i] = DimValue(v[i].value() + factor);
            else if (op == ZBL::UnitData::OP_MULTIPLY)
                c[i] = DimValue(v[i].value() * factor);
            else if (op == ZBL::UnitData::OP_NONE)
                c[i] = v[i];
            else
                c[i] = converted(v[i], m_siFrom, m_siTo);
        }
    }
    else {
        std::copy(v, v + n, c);
    }
    m_siValues.swap(copy);
    m_siPending = false;
}

void Dim2DOutp::changeValueUnit(const ZBL::Unit & unit) {
    if (!m_unitsDefined)
        return;
    const ZBL::Unit si = header().valueBaseUnit();
    // Units are compatible only if they share the base unit; the check precedes any change, so a
    // failed call leaves series and header as they were.
    if (unit.baseUnitId() != si.id())
        throw UnitConversionError("Cannot convert into " + unit.name() + " (SI: " + si.name() + ")");
    if (unit == header().valueUnit())
        return;
    // This must happen before m_values is replaced, since a pending copy is made from the old
    // values in the old unit. Converting from the SI values also keeps rounding errors from adding
    // up over repeated unit changes.
    materializeSICopy();
    DimValueVector values(m_siValues.size());
    for (std::uint32_t i = 0; i < m_siValues.size(); ++i)
        values.set(i, converted(m_siValues[i], si, unit));
    m_values.swap(values);
    header().setValueUnit(unit);
}

// --- text body ---

int Dim2DOutp::readAscii(const std::string & fileName, clib::Notification *, int lineCount, int headLineCount,
                         const DimHeader & head, std::istream & in)
{
    startReading(fileName, fileName);
    header() = head;
    DimValueVector times, values;
    if (lineCount > 0) {
        // No lines beyond the head means there is no body to read. A lineCount of 0 or less skips
        // this test and the reservation, and the loop simply reads to the end.
        if (lineCount == headLineCount)
            return 10;
        if (lineCount > headLineCount)
            times.reserve(static_cast<std::uint32_t>(lineCount - headLineCount));
    }
    std::string line;
    while (std::getline(in, line)) {
        line = ZBL::trim_copy(line, " \t\r");
        if (line.empty())
            continue;
        DimValue t, v;
        DimValue::parseValuePair(line, t, v);
        // A line without a valid time ends the read with code 6, and the points collected so far
        // are dropped. A missing value is accepted and later acts as a gap in the sums.
        if (!t.isValid())
            return 6;
        times.push_back(t);
        values.push_back(v);
    }
    takePoints(times, values);
    return finishFileRead(fileName, 1, true);
}

// --- binary form ---

void Dim2DOutp::writeSeriesHead(std::ostream & out, std::int32_t version) const {
    binary_buffer::writeInt32(out, version);
    header().serialize(out);
    writeSizedString(out, name(), false);
    writeSizedString(out, sourceText(), false);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(size()));
    writeFlags(out);
    m_selection.write(out);
    binary_buffer::writeByte(out, m_reservedByte1);
    binary_buffer::writeByte(out, m_reservedByte2);
    // Two filler bytes, which the reader skips.
    binary_buffer::writeByte(out, 0);
    binary_buffer::writeByte(out, 0);
    binary_buffer::writeInt32(out, m_reservedInt1);
    binary_buffer::writeInt32(out, m_reservedInt2);
    binary_buffer::writeByte(out, m_reservedFlag1 ? 1 : 0);
    binary_buffer::writeByte(out, m_reservedFlag2 ? 1 : 0);
    writeChartIndices(out);
}

void Dim2DOutp::serialize(std::ostream & out) const {
    writeSeriesHead(out, VERSION);
    for (std::uint32_t i = 0; i < size(); ++i) {
        m_times[i].serialize(out);
        m_values[i].serialize(out);
    }
    writeCreator(out);
}

void Dim2DOutp::readSeriesVersion(std::istream & in, int bufferVersion, const HeaderInformation & info,
                                  SeriesHead & head)
{
    // Here version and header were already obtained by the caller, so nothing is taken from the
    // stream; otherwise both are read from it.
    if (bufferVersion >= 320 && !info.readFromBuffer()) {
        head.version = info.version();
        head.headerRead = true;
    }
    else {
        head.headerRead = readBufferVersion(in, bufferVersion, head.version, header());
    }
}

void Dim2DOutp::readSeriesFields(std::istream & in, std::int32_t terminatorBelow, std::int64_t pointBytes,
                                 SeriesHead & head)
{
    std::string text;
    try {
        // The last argument is true for versions below terminatorBelow: with the 8 that
        // deserialize passes, version 7 is read with true and version 8 with false.
        readSizedString(text, in, head.version < terminatorBelow);
        setName(text);
        readSizedString(text, in, head.version < terminatorBelow);
        setSourceText(text);
    }
    catch (std::logic_error & e) {
        throw read_error(e.what());
    }
    head.count = readInt32(in);
    // The count is tested before deserialize allocates its arrays, so that a damaged count ends in
    // a read_error and not in a huge allocation.
    if (!binary_buffer::countFits(in, head.count, pointBytes))
        throw read_error("Invalid number of points: " + std::to_string(head.count));
    readFlags(in);

    if (head.version > 4) {
        try {
            head.selection.read(in);
        }
        catch (TSelectionBase::read_error & e) {
            throw read_error(e.what());
        }
    }
    else {
        // Up to version 4 the selection is one pair of indices followed by 64 bytes that are read
        // and ignored; the pair is applied to both dimensions. A negative index turns into a very
        // large unsigned one, which checkStoredSelection rejects.
        const std::int32_t first = readInt32(in);
        const std::int32_t last = readInt32(in);
        char rest[64];
        if (!in.read(rest, sizeof(rest)))
            throw read_error("Data set buffer incomplete");
        for (unsigned int d = 0; d < 2; ++d) {
            head.selection.TSelectionBase::setStart(static_cast<unsigned int>(first), d);
            head.selection.TSelectionBase::setEnd(static_cast<unsigned int>(last), d);
        }
    }
    m_reservedByte1 = readByte(in);
    m_reservedByte2 = readByte(in);
    readByte(in);
    readByte(in);
    m_reservedInt1 = readInt32(in);
    m_reservedInt2 = readInt32(in);
    m_reservedFlag1 = readByte(in) != 0;
    m_reservedFlag2 = readByte(in) != 0;
    readChartIndices(in);
}

void Dim2DOutp::readLateHeader(std::istream & in, int bufferVersion, const SeriesHead & head) {
    // Before version 4 the header follows the other fields, so it can only be read here, after
    // readSeriesFields and before the points.
    if (head.version < 4 || !head.headerRead)
        header().deserialize(in, bufferVersion);
}

void Dim2DOutp::checkStoredSelection(const T2DSelection & selection, std::int32_t count) {
    for (unsigned int d = 0; d < 2; ++d) {
        const unsigned int first = selection.start(d), last = selection.end(d);
        // The last index is inclusive, so five points allow at most 0 to 4. An empty series must
        // have 0 to 0 stored, the same range setSelection gives it.
        const bool inside = count == 0 ? (first == 0 && last == 0)
                                       : (first <= last && last < static_cast<std::uint32_t>(count));
        if (!inside)
            throw read_error("Selection outside the data: " + std::to_string(first) + " to " + std::to_string(last));
    }
}

// Stands in for finishFill after a binary read, because finishFill would overwrite the reserved
// fields just read and select everything.
void Dim2DOutp::finishSeriesRead(const SeriesHead & head) {
    m_sortChecked = false;
    m_sorted = false;
    updateUnitsDefined();
    makeSICopy();
    // Needs the new points in place, as setSelection limits the indices to the present size. The
    // range of dimension 0 is used for both dimensions.
    setSelection(head.selection.start(0), head.selection.end(0));
}

void Dim2DOutp::deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                            clib::Notification *)
{
    SeriesHead head;
    readSeriesVersion(in, bufferVersion, info, head);
    if (head.version > VERSION)
        throw read_error("Wrong version number: " + std::to_string(head.version));
    readSeriesFields(in, 8, 18, head);
    readLateHeader(in, bufferVersion, head);

    const std::uint32_t n = static_cast<std::uint32_t>(head.count);
    // The points are read into local arrays and swapped in only after the selection has passed its
    // check, so a truncated stream leaves the previous times and values in place.
    DimValueVector times(n), values(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        times.set(i, readValue(in));
        values.set(i, readValue(in));
    }
    checkStoredSelection(head.selection, head.count);
    m_times.swap(times);
    m_values.swap(values);
    // The creator follows the points and is present only from version 7 on; older data ends with
    // the last point.
    if (head.version > 6)
        readCreator(in);
    finishSeriesRead(head);
}
