#include "post_processor/data/Dim3DOutp.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/SizedString.h"

namespace {

const char * const INDEX_ERROR = "Index out of Range in Dim3DOutp";
const char * const X_INDEX_ERROR = "x-Index out of Range in Dim3DOutp";
const char * const Y_INDEX_ERROR = "y-Index out of Range in Dim3DOutp";
const char * const X_RANGE_ERROR = "X-Index out of Range in Dim3DOutp";
const char * const Y_RANGE_ERROR = "Y-Index out of Range in Dim3DOutp";

/// Statistics of the cuts over one direction.
enum Statistic { STAT_MIN, STAT_MAX, STAT_MEAN };

/// Minimum, maximum or mean of the values v(first) .. v(last): the
/// minimum and maximum start at v(first) (invalid there: invalid result);
/// the mean adds with DimValue's + and divides by the count.
template <typename Get>
DimValue statistic(Statistic kind, std::uint32_t first, std::uint32_t last, Get v) {
    DimValue r = v(first);
    for (std::uint32_t i = first + 1; i <= last && i > first; ++i) {
        const DimValue x = v(i);
        if ((kind == STAT_MIN && x < r) || (kind == STAT_MAX && x > r))
            r = x;
        else if (kind == STAT_MEAN)
            r += x;
    }
    if (kind == STAT_MEAN) {
        const double n = static_cast<double>(last) - static_cast<double>(first) + 1.0;
        if (r.isValid() && n != 0.0)
            r = DimValue(r.value() / n);
        else
            r = DimValue();
    }
    return r;
}

} // namespace


bool selectionIndexFits(std::uint32_t index, std::uint32_t count) {
    return index < count || (count == 0 && index == 0);
}


std::int32_t readDataSetVersion(DimOutp & d, std::istream & in, int bufferVersion, const HeaderInformation & info,
                                bool & headerRead)
{
    if (bufferVersion >= 320 && !info.readFromBuffer()) {
        headerRead = true;
        return info.version();
    }
    std::int32_t version = 0;
    headerRead = readBufferVersion(in, bufferVersion, version, d.header());
    return version;
}


void readDataSetNames(DimOutp & d, std::istream & in, std::int32_t version) {
    std::string text;
    try {
        readSizedString(text, in, version < 6);
        d.setName(text);
        readSizedString(text, in, version < 6);
        d.setSourceText(text);
    }
    catch (std::logic_error & e) {
        throw DimOutp::read_error(e.what());
    }
}


void writeValueRecord16(std::ostream & out, const DimValue & v) {
    binary_buffer::writeDouble(out, v.value());
    binary_buffer::writeByte(out, v.isValid() ? 1 : 0);
    const char padding[7] = {};
    out.write(padding, sizeof(padding));
}


DimValue readValueRecord16(std::istream & in) {
    char record[16];
    if (!in.read(record, sizeof(record)))
        throw DimOutp::read_error("Data set buffer incomplete");
    // the 9-byte form (flag, double) keeps the stored number of an invalid value
    char nine[9];
    nine[0] = record[8] != 0 ? 1 : 0;
    std::memcpy(nine + 1, record, 8);
    std::istringstream form(std::string(nine, sizeof(nine)));
    DimValue v;
    v.deserialize(form);
    return v;
}

// --- construction -------------------------------------------------------------

Dim3DOutp::Dim3DOutp(const DimHeader & header) :
    DimOutp(header)
{
}


Dim3DOutp::Dim3DOutp(std::uint32_t xCount, std::uint32_t yCount) :
    DimOutp(2)
{
    resize(xCount, yCount);
}


Dim3DOutp::Dim3DOutp(const Dim3DOutp & other) :
    DimOutp(other),
    m_selection(other.m_selection),
    m_cachedMaxX(other.m_cachedMaxX),
    m_cachedMinX(other.m_cachedMinX),
    m_cachedMaxY(other.m_cachedMaxY),
    m_cachedMinY(other.m_cachedMinY),
    m_cachedMaxValue(other.m_cachedMaxValue),
    m_cachedMinValue(other.m_cachedMinValue),
    m_useGlobalMaxMin(other.m_useGlobalMaxMin),
    m_extremesValid(other.m_extremesValid),
    m_xValues(other.m_xValues),
    m_yValues(other.m_yValues),
    m_values(other.m_values)
{
}


Dim3DOutp::~Dim3DOutp() {
}


void Dim3DOutp::resize(std::uint32_t xCount, std::uint32_t yCount) {
    DimValueVector x(xCount), y(yCount);
    DimValueMatrix v(xCount, yCount);
    m_xValues.swap(x);
    m_yValues.swap(y);
    m_values.swap(v);
    resetAfterResize();
}


void Dim3DOutp::resizeTaking(DimValueMatrix & values) {
    DimValueVector x(values.rowCount()), y(values.columnCount());
    DimValueMatrix v;
    v.swap(values);
    m_xValues.swap(x);
    m_yValues.swap(y);
    m_values.swap(v);
    resetAfterResize();
}


void Dim3DOutp::resetAfterResize() {
    selectWhole();
    m_cachedMaxX = m_cachedMinX = m_cachedMaxY = m_cachedMinY = m_cachedMaxValue = m_cachedMinValue = DimValue(0.0);
    m_useGlobalMaxMin = false;
    setOutputType(2);
    m_extremesValid = false;
}


Dim3DOutp & Dim3DOutp::assign(const Dim3DOutp & other) {
    if (&other == this)
        return *this;
    m_xValues = other.m_xValues;
    m_yValues = other.m_yValues;
    m_values = other.m_values;
    m_selection = other.m_selection;
    m_cachedMaxX = other.m_cachedMaxX;
    m_cachedMinX = other.m_cachedMinX;
    m_cachedMaxY = other.m_cachedMaxY;
    m_cachedMinY = other.m_cachedMinY;
    m_cachedMaxValue = other.m_cachedMaxValue;
    m_cachedMinValue = other.m_cachedMinValue;
    m_useGlobalMaxMin = other.m_useGlobalMaxMin;
    m_extremesValid = other.m_extremesValid;
    // name, texts, header, flags, chart indices and a creator cloned for this profile
    assignBase(other);
    return *this;
}


// --- access ---------------------------------------------------------------------

DimValue Dim3DOutp::xValue(std::uint32_t i) const {
    if (i >= xCount())
        throw OutpRangeError(INDEX_ERROR);
    return m_xValues[i];
}


DimValue Dim3DOutp::yValue(std::uint32_t j) const {
    if (j >= yCount())
        throw OutpRangeError(INDEX_ERROR);
    return m_yValues[j];
}


double Dim3DOutp::xValueAsDouble(std::uint32_t i) const {
    if (i >= xCount())
        throw OutpRangeError(X_INDEX_ERROR);
    return m_xValues[i].value();
}


double Dim3DOutp::yValueAsDouble(std::uint32_t j) const {
    if (j >= yCount())
        throw OutpRangeError(Y_INDEX_ERROR);
    return m_yValues[j].value();
}


DimValue Dim3DOutp::value(std::uint32_t i, std::uint32_t j) const {
    if (i >= xCount())
        throw OutpRangeError(X_RANGE_ERROR);
    if (j >= yCount())
        throw OutpRangeError(Y_RANGE_ERROR);
    return m_values[i][j];
}


bool Dim3DOutp::setValue(std::uint32_t i, std::uint32_t j, const DimValue & v) {
    if (i >= xCount() || j >= yCount())
        return false;
    m_values[i].set(j, v);
    updateExtremes();
    return true;
}


double Dim3DOutp::cellArea(std::uint32_t i, std::uint32_t j) const {
    if (i >= xCount())
        throw OutpRangeError(X_RANGE_ERROR);
    if (j >= yCount())
        throw OutpRangeError(Y_RANGE_ERROR);
    return axisWidth(m_xValues, i, i) * axisWidth(m_yValues, j, j);
}


double Dim3DOutp::axisWidth(const DimValueVector & axis, std::uint32_t first, std::uint32_t last) {
    const std::size_t widths = axis.distances().size();
    // Boundaries (the axis starts at 0) give one width fewer than entries:
    // without this, a block that holds the last row or column would have
    // a width of 0 there and its mean would be infinite.
    if (widths == 0 || widths + 1 != axis.size() || last != widths || first > last)
        return axis.sumOfDistances(first, last);
    const std::uint32_t before = static_cast<std::uint32_t>(widths - 1);
    const double own = first < last ? axis.sumOfDistances(first, before) : 0.0;
    return own + axis.sumOfDistances(before, before);
}


double Dim3DOutp::rangeArea(std::uint32_t x1, std::uint32_t x2, std::uint32_t y1, std::uint32_t y2) const {
    if (!(x1 < x2 && x2 < xCount()))
        throw OutpRangeError(X_RANGE_ERROR);
    if (!(y1 < y2 && y2 < yCount()))
        throw OutpRangeError(Y_RANGE_ERROR);
    return axisWidth(m_xValues, x1, x2) * axisWidth(m_yValues, y1, y2);
}


double Dim3DOutp::areaMean(std::uint32_t x1, std::uint32_t x2, std::uint32_t y1, std::uint32_t y2) const {
    // The block's area first: a block that is no range fails with the
    // range's own error, the x range checked before the y range, rather
    // than with the error of the first value beyond the profile that the
    // sum would reach (a y index for a single row reaching past the last
    // column).
    const double area = rangeArea(x1, x2, y1, y2);
    double sum = 0.0;
    for (std::uint32_t i = x1; i <= x2 && i >= x1; ++i)
        for (std::uint32_t j = y1; j <= y2 && j >= y1; ++j)
            sum += value(i, j).value() * cellArea(i, j);
    return sum / area;
}


// --- selection ------------------------------------------------------------------

bool Dim3DOutp::isAllSelected() const {
    return m_selection.xFirst == 0 && m_selection.xLast + 1 == xCount() &&
           m_selection.yFirst == 0 && m_selection.yLast + 1 == yCount();
}


bool Dim3DOutp::setSelection(std::uint32_t xFirst, std::uint32_t xLast, std::uint32_t yFirst, std::uint32_t yLast) {
    if (xFirst >= xCount() || xLast >= xCount() || yFirst >= yCount() || yLast >= yCount())
        return false;
    m_selection.xFirst = xFirst;
    m_selection.xLast = xLast;
    m_selection.yFirst = yFirst;
    m_selection.yLast = yLast;
    m_selection.xFirstValue = m_xValues[xFirst];
    m_selection.xLastValue = m_xValues[xLast];
    m_selection.yFirstValue = m_yValues[yFirst];
    m_selection.yLastValue = m_yValues[yLast];
    m_extremesValid = false;
    return true;
}


bool Dim3DOutp::selectWhole() {
    const bool ok = setSelection(0, xCount() - 1, 0, yCount() - 1);
    m_extremesValid = false;
    return ok;
}


namespace {

/// The by-value selection on one axis: first index not below \a from, then
/// from there the first not below \a to (the last index when none is).
bool selectByValue(const DimValueVector & axis, const DimValue & from, const DimValue & to,
                   std::uint32_t & first, std::uint32_t & last, DimValue & firstValue, DimValue & lastValue)
{
    if (from > to)
        return false;
    if (axis.size() == 0)
        throw Dim3DOutp::OutpRangeError(INDEX_ERROR);
    std::uint32_t i = 0;
    while (i < axis.size() - 1 && from > axis[i])
        ++i;
    first = i;
    firstValue = axis[i];
    while (i < axis.size() - 1 && to > axis[i])
        ++i;
    last = i;
    lastValue = axis[i];
    return true;
}

} // namespace


bool Dim3DOutp::setXSelectionByValue(const DimValue & from, const DimValue & to) {
    if (!selectByValue(m_xValues, from, to, m_selection.xFirst, m_selection.xLast, m_selection.xFirstValue,
                       m_selection.xLastValue))
        return false;
    m_extremesValid = false;
    return true;
}


bool Dim3DOutp::setYSelectionByValue(const DimValue & from, const DimValue & to) {
    if (!selectByValue(m_yValues, from, to, m_selection.yFirst, m_selection.yLast, m_selection.yFirstValue,
                       m_selection.yLastValue))
        return false;
    m_extremesValid = false;
    return true;
}


// --- extremes -------------------------------------------------------------------

void Dim3DOutp::updateExtremes() {
    const ProfileSelection & s = m_selection;
    if (xCount() > 0) {
        m_cachedMaxX = m_xValues.maxInRange(s.xFirst, s.xLast);
        m_cachedMinX = m_xValues.minInRange(s.xFirst, s.xLast);
    }
    else {
        m_cachedMaxX = m_cachedMinX = DimValue();
    }
    if (yCount() > 0) {
        m_cachedMaxY = m_yValues.maxInRange(s.yFirst, s.yLast);
        m_cachedMinY = m_yValues.minInRange(s.yFirst, s.yLast);
    }
    else {
        m_cachedMaxY = m_cachedMinY = DimValue();
    }
    if (xCount() > 0 && yCount() > 0) {
        m_values.extremesInBlock(s.xFirst, s.xLast, s.yFirst, s.yLast, m_cachedMinValue, m_cachedMaxValue);
    }
    else {
        m_cachedMaxValue = m_cachedMinValue = DimValue();
    }
    m_extremesValid = true;
}


DimValue Dim3DOutp::selectedMaxX() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMaxX;
}


DimValue Dim3DOutp::selectedMinX() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMinX;
}


DimValue Dim3DOutp::selectedMaxY() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMaxY;
}


DimValue Dim3DOutp::selectedMinY() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMinY;
}


DimValue Dim3DOutp::selectedMaxValue() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMaxValue;
}


DimValue Dim3DOutp::selectedMinValue() {
    if (!m_extremesValid)
        updateExtremes();
    return m_cachedMinValue;
}


// --- cuts -----------------------------------------------------------------------

std::string Dim3DOutp::cutName(const std::string & label) const {
    const std::string & n = name();
    const std::string::size_type dot = n.rfind('.');
    if (dot == std::string::npos)
        return n + label;
    return n.substr(0, dot) + label + n.substr(dot);
}


void Dim3DOutp::prepareCutHeader(DimHeader & target) const {
    target.assign(header());
    target.setParameter(DimHeader::PRESENTATION, "2D", false);
    target.setParameter(DimHeader::CUT_MODE, "Point", false);
    target.clearParameter(DimHeader::DAT_FORMAT);
    target.clearParameter(DimHeader::Z_TITLE);
    if (target.isSet(DimHeader::X_GEOMETRY)) {
        target.clearParameter(DimHeader::X_GEOMETRY);
        target.clearParameter(DimHeader::X_RANGE);
    }
    else {
        target.clearParameter(DimHeader::Y_GEOMETRY);
        target.clearParameter(DimHeader::Y_RANGE);
    }
}


void Dim3DOutp::fillSeries(Dim2DOutp & target, const DimValueVector & abscissa, const DimValueVector & ordinate) const {
    // the units set on the header before stay: setValues() takes them as given
    const ZBL::Unit xUnit = target.header().xUnit();
    const ZBL::Unit xAsRead = target.header().xUnitAsRead();
    const ZBL::Unit valueUnit = target.header().valueUnit();
    const ZBL::Unit valueAsRead = target.header().valueUnitAsRead();
    target.setValues(abscissa, ordinate, xUnit, valueUnit, false);
    target.header().setXUnitAsRead(xAsRead);
    target.header().setValueUnitAsRead(valueAsRead);
    target.setOutputType(1);
    target.setModified(true);
}


int Dim3DOutp::cutPoint(Dim2DOutp & target, int kind, std::uint32_t index) const {
    if (kind != 1 && kind != 2)
        return 0;
    prepareCutHeader(target.header());
    const DimHeader & h = header();
    if (kind == 1) {
        if (index >= xCount())
            return 0;
        target.resize(yCount());
        target.header().copyParameter(h, DimHeader::Y_TITLE, DimHeader::X_TITLE);
        target.header().copyParameter(h, DimHeader::Z_TITLE, DimHeader::Y_TITLE);
        target.header().setXUnit(h.valueUnit());
        target.header().setXUnitAsRead(h.valueUnitAsRead());
    }
    else {
        if (index >= yCount())
            return 0;
        target.resize(xCount());
        target.header().copyParameter(h, DimHeader::X_TITLE, DimHeader::X_TITLE);
        target.header().copyParameter(h, DimHeader::Z_TITLE, DimHeader::Y_TITLE);
        target.header().setXUnit(h.xUnit());
        target.header().setXUnitAsRead(h.xUnitAsRead());
    }
    target.header().setValueUnit(h.zUnit());
    target.header().setValueUnitAsRead(h.zUnitAsRead());
    target.setName(cutName((kind == 1 ? "X" : "Y") + std::to_string(index)));
    if (kind == 1)
        fillSeries(target, m_yValues, m_values[index]);
    else
        fillSeries(target, m_xValues, m_values.column(index));
    return 1;
}


int Dim3DOutp::cutOneStatistic(Dim2DOutp & target, int stat) const {
    static const char * const LABELS[] = { "Min", "Max", "Mean" };
    prepareCutHeader(target.header());
    target.resize(yCount());
    target.header().copyParameter(header(), DimHeader::Y_TITLE, DimHeader::X_TITLE);
    target.header().copyParameter(header(), DimHeader::Z_TITLE, DimHeader::Y_TITLE);
    target.setName(cutName(LABELS[stat]));
    DimValueVector v(yCount());
    const ProfileSelection & s = m_selection;
    for (std::uint32_t j = s.yFirst; j <= s.yLast && j < yCount(); ++j)
        v.set(j, statistic(static_cast<Statistic>(stat), s.xFirst, std::min(s.xLast, xCount() - 1),
                           [&](std::uint32_t i) { return m_values[i][j]; }));
    target.header().unitsFromParameters();
    fillSeries(target, m_yValues, v);
    return 1;
}


int Dim3DOutp::cutMin(Dim2DOutp & target) const { return cutOneStatistic(target, STAT_MIN); }
int Dim3DOutp::cutMax(Dim2DOutp & target) const { return cutOneStatistic(target, STAT_MAX); }
int Dim3DOutp::cutMean(Dim2DOutp & target) const { return cutOneStatistic(target, STAT_MEAN); }


int Dim3DOutp::cutStatistics(Dim2DOutp & minimum, Dim2DOutp & maximum, Dim2DOutp & mean, int kind) const {
    if (kind != 1 && kind != 2)
        return 0;
    Dim2DOutp * targets[3] = { &minimum, &maximum, &mean };
    static const char * const LABELS[] = { "Min", "Max", "Mean" };
    const ProfileSelection & s = m_selection;
    const std::uint32_t n = kind == 1 ? yCount() : xCount();
    for (int k = 0; k < 3; ++k) {
        Dim2DOutp & t = *targets[k];
        prepareCutHeader(t.header());
        t.resize(n);
        t.header().copyParameter(header(), kind == 1 ? DimHeader::Y_TITLE : DimHeader::X_TITLE, DimHeader::X_TITLE);
        t.header().copyParameter(header(), DimHeader::Z_TITLE, DimHeader::Y_TITLE);
        t.setName(cutName(LABELS[k]));
        DimValueVector v(n);
        if (kind == 1) {
            for (std::uint32_t j = s.yFirst; j <= s.yLast && j < yCount(); ++j)
                v.set(j, statistic(static_cast<Statistic>(k), s.xFirst, std::min(s.xLast, xCount() - 1),
                                   [&](std::uint32_t i) { return m_values[i][j]; }));
        }
        else {
            for (std::uint32_t i = s.xFirst; i <= s.xLast && i < xCount(); ++i)
                v.set(i, statistic(static_cast<Statistic>(k), s.yFirst, std::min(s.yLast, yCount() - 1),
                                   [&](std::uint32_t j) { return m_values[i][j]; }));
        }
        t.header().unitsFromParameters();
        fillSeries(t, kind == 1 ? m_yValues : m_xValues, v);
    }
    return 1;
}


bool Dim3DOutp::cutSelection(Dim3DOutp & target, const std::vector<unsigned int> * xIndices,
                             const std::vector<unsigned int> * yIndices) const
{
    std::vector<unsigned int> xs, ys;
    if (xIndices != nullptr && xIndices->size() >= 2)
        xs = *xIndices;
    else
        for (std::uint32_t i = 0; i < xCount(); ++i)
            xs.push_back(i);
    if (yIndices != nullptr && yIndices->size() >= 2)
        ys = *yIndices;
    else
        for (std::uint32_t j = 0; j < yCount(); ++j)
            ys.push_back(j);
    const std::uint32_t mx = static_cast<std::uint32_t>(xs.size());
    const std::uint32_t my = static_cast<std::uint32_t>(ys.size());
    if (xCount() < mx || yCount() < my)
        return false;
    target.resize(mx, my);
    target.header().assign(header());
    std::string label = "Sel";
    if (mx < xCount())
        label += "X" + std::to_string(mx);
    if (my < yCount())
        label += "Y" + std::to_string(my);
    target.setName(cutName(label));
    target.header().setParameter(DimHeader::CUT_MODE, "Selection", false);
    // ascending scans: list entries out of order, repeated or too large are never met
    std::uint32_t k = 0;
    for (std::uint32_t i = 0; i < xCount() && k < mx; ++i)
        if (i == xs[k])
            target.m_xValues.set(k++, m_xValues[i]);
    std::uint32_t l = 0;
    for (std::uint32_t j = 0; j < yCount() && l < my; ++j)
        if (j == ys[l])
            target.m_yValues.set(l++, m_yValues[j]);
    k = 0;
    for (std::uint32_t i = 0; i < xCount() && k < mx; ++i) {
        if (i != xs[k])
            continue;
        l = 0;
        for (std::uint32_t j = 0; j < yCount() && l < my; ++j)
            if (j == ys[l])
                target.m_values[k].set(l++, m_values[i][j]);
        ++k;
    }
    target.setOutputType(2);
    target.setModified(true);
    return true;
}


void Dim3DOutp::thinOutX(std::uint32_t maxCount) {
    if (maxCount == 0)
        return;
    const std::uint32_t step = xCount() / maxCount + 1;
    DimValueVector x(0);
    DimValueMatrix v;
    for (std::uint32_t i = 0; i < xCount(); i += step) {
        x.push_back(m_xValues[i]);
        v.appendRow(m_values[i]);
    }
    m_xValues.swap(x);
    m_values.swap(v);
    selectWhole();
    updateExtremes();
}


void Dim3DOutp::thinOutY(std::uint32_t maxCount) {
    if (maxCount == 0)
        return;
    m_yValues.thinOut(maxCount);
    for (std::uint32_t i = 0; i < m_values.rowCount(); ++i)
        m_values[i].thinOut(maxCount);
    selectWhole();
    updateExtremes();
}


// --- comparison and binary form ---------------------------------------------------

bool Dim3DOutp::differsFrom(const Dim3DOutp & other) const {
    return xCount() != other.xCount() || yCount() != other.yCount() || name() != other.name() ||
           m_xValues != other.m_xValues || m_yValues != other.m_yValues || m_values != other.m_values;
}


bool Dim3DOutp::isEqual(const DimOutp & other) const {
    const Dim3DOutp * p = dynamic_cast<const Dim3DOutp *>(&other);
    return p != nullptr && !differsFrom(*p);
}


void Dim3DOutp::serialize(std::ostream & out) const {
    binary_buffer::writeInt32(out, VERSION);
    header().serialize(out);
    writeSizedString(out, name(), false);
    writeSizedString(out, sourceText(), false);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(xCount()));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(yCount()));
    writeFlags(out);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_selection.xFirst));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_selection.xLast));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_selection.yFirst));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_selection.yLast));
    writeValueRecord16(out, m_selection.xFirstValue);
    writeValueRecord16(out, m_selection.xLastValue);
    writeValueRecord16(out, m_selection.yFirstValue);
    writeValueRecord16(out, m_selection.yLastValue);
    writeChartIndices(out);
    for (std::uint32_t i = 0; i < xCount(); ++i)
        m_xValues[i].serialize(out);
    for (std::uint32_t j = 0; j < yCount(); ++j)
        m_yValues[j].serialize(out);
    for (std::uint32_t i = 0; i < xCount(); ++i)
        for (std::uint32_t j = 0; j < yCount(); ++j)
            m_values[i][j].serialize(out);
    for (const DimValue * v : { &m_cachedMaxX, &m_cachedMinX, &m_cachedMaxY, &m_cachedMinY, &m_cachedMaxValue,
                                &m_cachedMinValue })
        writeValueRecord16(out, *v);
    binary_buffer::writeByte(out, m_useGlobalMaxMin ? 1 : 0);
    writeCreator(out);
}


void Dim3DOutp::deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                            clib::Notification * notification)
{
    bool headerRead = false;
    const std::int32_t version = readDataSetVersion(*this, in, bufferVersion, info, headerRead);
    if (version < 0 || version > VERSION)
        throw read_error("Wrong version number: " + std::to_string(version));
    readDataSetNames(*this, in, version);
    const std::int32_t nx = readInt32(in);
    const std::int32_t ny = readInt32(in);
    // both axes and the matrix must fit into what the buffer still holds
    if (nx < 0 || ny < 0 ||
        !binary_buffer::countFits(in, static_cast<std::int64_t>(nx) + ny + static_cast<std::int64_t>(nx) * ny, 9))
        throw read_error("Invalid profile size: " + std::to_string(nx) + " x " + std::to_string(ny));
    readFlags(in);
    ProfileSelection stored;
    stored.xFirst = static_cast<std::uint32_t>(readInt32(in));
    stored.xLast = static_cast<std::uint32_t>(readInt32(in));
    stored.yFirst = static_cast<std::uint32_t>(readInt32(in));
    stored.yLast = static_cast<std::uint32_t>(readInt32(in));
    stored.xFirstValue = readValueRecord16(in);
    stored.xLastValue = readValueRecord16(in);
    stored.yFirstValue = readValueRecord16(in);
    stored.yLastValue = readValueRecord16(in);
    readChartIndices(in);
    if (version < 4 || !headerRead)
        header().deserialize(in, bufferVersion);

    const std::uint32_t xc = static_cast<std::uint32_t>(nx);
    const std::uint32_t yc = static_cast<std::uint32_t>(ny);
    if (!selectionIndexFits(stored.xFirst, xc) || !selectionIndexFits(stored.xLast, xc) || !selectionIndexFits(stored.yFirst, yc) ||
        !selectionIndexFits(stored.yLast, yc))
        throw read_error("Invalid selection in profile buffer");
    resize(xc, yc);
    setSelectionRecord(stored);

    if (notification != nullptr)
        notification->progress(0);
    for (std::uint32_t i = 0; i < xc; ++i)
        m_xValues.set(i, readValue(in));
    for (std::uint32_t j = 0; j < yc; ++j)
        m_yValues.set(j, readValue(in));
    for (std::uint32_t i = 0; i < xc; ++i) {
        DimValueVector & row = m_values[i];
        for (std::uint32_t j = 0; j < yc; ++j)
            row.set(j, readValue(in));
        if (notification != nullptr)
            notification->progress(xc <= 1 ? 1000.0 : static_cast<double>(static_cast<std::uint64_t>(i) * 1000 / (xc - 1)));
    }
    if (version > 1) {
        for (DimValue * v : { &m_cachedMaxX, &m_cachedMinX, &m_cachedMaxY, &m_cachedMinY, &m_cachedMaxValue,
                              &m_cachedMinValue })
            *v = readValueRecord16(in);
        m_useGlobalMaxMin = readByte(in) != 0;
    }
    if (version > 4)
        readCreator(in);
    updateExtremes();
}
