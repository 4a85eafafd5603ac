/*
 * Keeps the record of one chart axis: scaling copied from the chart, the quantity and unit shown,
 * and label settings that are stored with it. ReadFromAxis binds the record to a chart and an axis
 * kind from 1 to 5; the data set found through the series drawn there decides unitKind, and
 * unitKind picks the unit from the data header. The reload methods refill series and then renew
 * the axis title and range. Write and Read carry the unit and label settings but not the scaling,
 * and KeepStoredSettings merges such a record into a freshly bound one. Reading version-1 records
 * depends on a process-wide flag, so earlier records influence later ones.
 */
#include "post_processor/chart_model/CAxisInformation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/Exception.h"
#include "base/UnitList.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/chart_model/ChartDataLinks.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/chart_model/UnknownMorvenaOutput.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DimOutp.h"

namespace {

// One choice for the whole process: once a version-1 record turned out to
// be in the older layout, the following ones are read in it as well.
bool g_legacyLayout = false;

bool isHorizontal(int axisKind) { return axisKind == 3 || axisKind == 4; }

// Turns an index from a stream into a unit and reports failure as false instead of an exception.
// Negative values are refused first, because the cast to unsigned would turn them into huge
// indices.
bool setUnitChecked(ZBL::Unit & unit, std::int32_t index) {
    if (index < 0)
        return false;
    try {
        unit.set(static_cast<unsigned int>(index));
    }
    catch (const ZBL::Exception &) {
        return false;
    }
    return true;
}

using PLATFORM::AxisKind;

/*! Whether \a series is drawn on the axis of position kind \a axisKind;
    every series lies on the depth axis. */
bool drawnOn(const PLATFORM::ChartSeries & series, int axisKind) {
    // Kind 0, the state of an unbound record, falls to the default and matches no series.
    switch (axisKind) {
    case 1: return series.vertAxis == AxisKind::Left;
    case 2: return series.vertAxis == AxisKind::Right;
    case 3: return series.horizAxis == AxisKind::Bottom;
    case 4: return series.horizAxis == AxisKind::Top;
    case 5: return true;
    default: return false;
    }
}

} // namespace

// The data links must be set before ReadFromAxis runs, since it looks up the first data set
// through them. Without links the scaling is still copied, but unitKind and unit are not
// determined.
CAxisInformation::CAxisInformation(PLATFORM::ChartModel * chart, int axisKind_, ChartDataLinks * dataLinks)
    : m_dataLinks(dataLinks) {
    ReadFromAxis(chart, axisKind_);
}

// Kinds outside 2..5 map to the left axis, so callers check for a bound record first, as GetAxis
// does.
AxisKind CAxisInformation::ChartAxisOf(int axisKind) {
    switch (axisKind) {
    case 2: return AxisKind::Right;
    case 3: return AxisKind::Bottom;
    case 4: return AxisKind::Top;
    case 5: return AxisKind::Depth;
    default: return AxisKind::Left;
    }
}

// Returns 1 only when a data set is drawn on the axis. An unbound call clears chart and kind and
// returns 0; a bound axis without data also returns 0, but its scaling has been copied by then and
// the chart stays bound. Visibility is not checked, so a hidden axis is read too.
int CAxisInformation::ReadFromAxis(PLATFORM::ChartModel * chart, int axisKind_) {
    const bool bound = chart != nullptr && axisKind_ >= 1 && axisKind_ <= 5;
    m_chart = bound ? chart : nullptr;
    axisKind = bound ? axisKind_ : 0;
    if (!bound)
        return 0;
    const PLATFORM::ChartAxis & axis = *GetAxis();
    logarithmic = axis.logarithmic;
    increment = axis.increment;
    maximum = axis.maximum;
    minimum = axis.minimum;
    automaticMinimum = axis.automaticMinimum;
    automaticMaximum = axis.automaticMaximum;
    inverted = axis.inverted;
    titleSize = axis.titleSize;

    const DimOutp * data = FirstData();
    if (data == nullptr)
        return 0;
    const int dataKind = data->outputType();
    if (dataKind == 0)
        throw UnknownMorvenaOutput();
    const int firstSeriesKind = ChartSeriesHelpers::GetChartKind(*m_chart);
    // The order matters from here on: unitKind is settled first, corrected for cut profiles, and
    // only then used for the unit and for globalMaxMinAvailable.
    unitKind = UnitKindFor(axisKind, dataKind, firstSeriesKind, m_chart->view3D.view3D);
    if (dataKind == 2 && firstSeriesKind == SeriesEnums::stLine && isHorizontal(axisKind)) {
        // a profile cut at one place of the second coordinate runs over the
        // first one (the x unit), not over the second
        const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(*m_chart, 0);
        int cutKind = 0;
        int cutIndex = 0;
        // A missing series or a source text that does not parse as a pair keeps the kind chosen by
        // UnitKindFor.
        if (first != nullptr && ChartSeriesHelpers::StringToIntPair(first->yValueSource, cutKind, cutIndex)
            && cutKind == 2)
            unitKind = 1;
    }
    // With unitKind 0 the unit stays as it was rather than being reset.
    if (unitKind >= 1 && unitKind <= 4)
        unit = HeaderUnitOf(*data);
    // the range over all time points is one of the values: an axis that
    // shows a coordinate (the left axis of a contour, a colour map or a flat
    // surface) is not offered it
    globalMaxMinAvailable = (axisKind == 1 || axisKind == 2)
                            && (dataKind == 3 || (dataKind == 2 && firstSeriesKind == SeriesEnums::stLine))
                            && unitKind == 3;
    return 1;
}

// Takes over what the chart itself does not hold. Scaling, axisKind and unitKind stay those of
// this record.
void CAxisInformation::KeepStoredSettings(const CAxisInformation & stored) {
    numberFormat = stored.numberFormat;
    dateOrigin = stored.dateOrigin;
    factor = stored.factor;
    autoMinorCount = stored.autoMinorCount;
    sqrtTime = stored.sqrtTime;
    const ZBL::Unit undefined;
    // A stored unit is used only if it is defined and either this record has none or both share a
    // base unit. Stored minutes may replace seconds, but a stored length never replaces a time, so
    // the unit cannot contradict the data now shown.
    if (stored.unit.id() != undefined.id()
        && (unit.id() == undefined.id() || unit.baseUnitId() == stored.unit.baseUnitId()))
        unit = stored.unit;
}

// Null for an unbound record. The pointer refers to an axis owned by the chart, so it must not
// outlive the chart.
PLATFORM::ChartAxis * CAxisInformation::GetAxis() const {
    return m_chart != nullptr ? &m_chart->axis(ChartAxisOf(axisKind)) : nullptr;
}

// The chart test has to come before GetAxis, which returns null without a chart.
bool CAxisInformation::IsValid() const {
    return m_dataLinks != nullptr && m_chart != nullptr && GetAxis()->visible;
}

// Gives one id for each series on the axis that has a data set, in series order. Two series of the
// same data set give its id twice, and FirstData relies on the order.
std::vector<int> CAxisInformation::DataIds() const {
    std::vector<int> ids;
    if (m_dataLinks == nullptr || m_chart == nullptr)
        return ids;
    for (std::size_t i = 0; i < m_chart->seriesCount(); ++i) {
        const PLATFORM::ChartSeries & series = m_chart->series(i);
        if (!drawnOn(series, axisKind))
            continue;
        if (const DimOutp * data = m_dataLinks->GetDataOfSeries(m_chart, &series))
            ids.push_back(data->id());
    }
    return ids;
}

bool CAxisInformation::HasData() const { return IsValid() && !DataIds().empty(); }

// A non-empty id list implies that the data links exist, so they are used here without another
// test. Unlike HasData, this also finds data on a hidden axis.
DimOutp * CAxisInformation::FirstData() const {
    const std::vector<int> ids = DataIds();
    return ids.empty() ? nullptr : m_dataLinks->GetDataSet(ids.front());
}

bool CAxisInformation::ContainsData(const DimOutp * data) const {
    if (data == nullptr || !IsValid())
        return false;
    const std::vector<int> ids = DataIds();
    return std::find(ids.begin(), ids.end(), data->id()) != ids.end();
}

// Refills only the first data series, and only if it is a palette series; the cast also turns away
// a null series. On false, title and range are left alone.
bool CAxisInformation::ReloadPaletteSeries() {
    if (!HasData() || axisKind < 1 || axisKind > 5)
        return false;
    PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(*m_chart, 0);
    if (dynamic_cast<PLATFORM::PaletteSeries *>(first) == nullptr)
        return false;
    const DimOutp * data = m_dataLinks->GetDataOfSeriesOnly(first);
    if (data == nullptr || !m_dataLinks->Change3DSeriesData(data->id(), first))
        return false;
    afterReload();
    return true;
}

// Refills the line series of the whole chart, not just those on this axis, and returns true if at
// least one succeeded. The depth axis is excluded.
bool CAxisInformation::ReloadLineSeries() {
    if (!HasData() || axisKind < 1 || axisKind > 4)
        return false;
    bool any = false;
    // a refill may replace series: count and look up again every turn
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*m_chart); ++i) {
        PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*m_chart, i);
        if (dynamic_cast<PLATFORM::LineSeries *>(series) == nullptr)
            continue;
        const DimOutp * data = m_dataLinks->GetDataOfSeriesOnly(series);
        if (data != nullptr && m_dataLinks->ChangeSeriesData(data->id(), series, std::string()))
            any = true;
    }
    // Runs once after the loop, so the range is worked out from all refilled series together.
    if (any)
        afterReload();
    return any;
}

// Swaps the text between the first '[' and the first ']': "Time [s]" with unit "min" becomes "Time
// [min]", or "Time [sqrt(min)]" with sqrtTime_. A caption without both brackets in that order
// comes back unchanged.
std::string CAxisInformation::ReplaceUnitInTitle(const std::string & caption, const std::string & unitName,
                                                 bool sqrtTime_) {
    const std::size_t open = caption.find('[');
    const std::size_t close = caption.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return caption;
    const std::string name = sqrtTime_ ? "sqrt(" + unitName + ")" : unitName;
    return caption.substr(0, open + 1) + name + caption.substr(close);
}

// Needs a bound record; both reload methods ensure this through HasData.
void CAxisInformation::afterReload() {
    PLATFORM::ChartAxis & axis = *GetAxis();
    axis.title = ReplaceUnitInTitle(axis.title, unit.name(), sqrtTime);
    // The automatic flags go on before adjustMaxMin, and the bounds are copied back only after it.
    // Otherwise this record would keep the range from before the reload.
    axis.automatic = axis.automaticMinimum = axis.automaticMaximum = true;
    automaticMinimum = automaticMaximum = true;
    m_chart->adjustMaxMin();
    minimum = axis.minimum;
    maximum = axis.maximum;
    m_chart->changed();
}

// Picks a step of 2, 2.5, 5 or 10 times a power of ten for the range. Only with widen are the
// caller's bounds changed; without it the caller must pass minimum not above maximum, as a
// negative span yields NaN.
double CAxisInformation::NiceIncrement(double & minimum, double & maximum, bool widen) {
    if (widen) {
        if (minimum == maximum) {
            if (maximum == 0.0) {
                minimum = -5.0;
                maximum = 5.0;
            }
            else {
                // Spreads a single value around itself: 10 becomes 2..50. For -10 this gives
                // minimum -2 and maximum -50, which the swap below puts in order.
                maximum *= 5.0;
                minimum *= 0.2;
            }
        }
        if (maximum < minimum)
            std::swap(minimum, maximum);
    }
    double a = (maximum - minimum) * (1.0 / 11.0);
    if (std::isinf(a) && std::isfinite(minimum) && std::isfinite(maximum))
        // ends of opposite sign near the largest double: their distance overflows
        a = maximum * (1.0 / 11.0) - minimum * (1.0 / 11.0);
    // An empty span has to leave here, because log10 of 0 is minus infinity.
    if (a == 0.0)
        return 0.0;
    const double r = std::pow(10.0, std::floor(std::log10(a)));
    const double b = a / r;
    // Each of these branches rounds b up to the end of its interval, so the step exceeds a and
    // fewer than 11 steps fit the range. For 0..100, a is 9.09, r is 1, b is 9.09 and the step is
    // 10; for 2..50, b is 4.36 and the step is 5.
    if (b >= 1.0 && b < 2.0)
        return 2.0 * r;
    if (b >= 2.0 && b < 2.5)
        return 2.5 * r;
    if (b >= 2.5 && b < 5.0)
        return 5.0 * r;
    if (b >= 5.0 && b < 10.0)
        return 10.0 * r;
    // Reached, for example, when log10 rounds up to a whole number and b lands just below 1; r is
    // then already the next power of ten.
    return r;
}

// Tells which header unit an axis shows, in the numbering of HeaderUnitOf: 1 x, 2 value, 3 z. It
// never returns 4, and 0 means no quantity is known.
int CAxisInformation::UnitKindFor(int axisKind, int dataKind, int firstSeriesKind, bool valuesStandUp) {
    if (axisKind < 1 || axisKind > 5)
        return 0;
    const bool horizontal = isHorizontal(axisKind);
    const bool depth = axisKind == 5;
    // A surface seen flat is handled like a contour, so its vertical axis gets kind 2, a
    // coordinate, instead of kind 3.
    const int s = firstSeriesKind == SeriesEnums::stSurface && !valuesStandUp ? SeriesEnums::stContour : firstSeriesKind;
    switch (dataKind) {
    case 1:
    case 5:
        return horizontal ? 1 : 2;
    case 2: {
        const bool line = s == 1;
        if (depth)
            return s == 2 ? 2 : 3;
        if (horizontal)
            return line ? 2 : 1;
        return (line || s == 2) ? 3 : 2;
    }
    case 3:
        if (horizontal)
            return 1;
        if (s == 2)
            return depth ? 2 : 3;
        return 2;
    default:
        return 0;
    }
}

// Reads unitKind, so that must be set first; kinds outside 1..4 give an undefined unit.
ZBL::Unit CAxisInformation::HeaderUnitOf(const DimOutp & data) const {
    const DimHeader & header = data.header();
    switch (unitKind) {
    case 1: return header.xUnit();
    case 2: return header.valueUnit();
    case 3: return header.zUnit();
    case 4: return header.tUnit();
    default: return ZBL::Unit();
    }
}

// Converts first and takes the root afterwards, so the root applies to the number in the axis
// unit: 3600 s on an axis in minutes becomes 60, then about 7.75. The base unit test admits every
// time unit, and negative values are converted but not rooted.
void CAxisInformation::ConvertValue(const ZBL::Unit & dataUnit, double & value) const {
    if (dataUnit.id() != unit.id())
        ZBL::UnitList::instance().convert(dataUnit.id(), unit.id(), value);
    if (sqrtTime && unit.baseUnitId() == ZBL::Unit("s").baseUnitId() && value >= 0.0)
        value = std::sqrt(value);
}

// An undefined unit accepts whatever is passed, even without data. After that a change needs data
// on the axis and the same base unit; false means the unit was kept.
bool CAxisInformation::SetUnit(const ZBL::Unit & newUnit, bool hasData) {
    if (unit.id() == ZBL::Unit().id()) {
        unit = newUnit;
        return true;
    }
    if (!hasData)
        return false;
    if (newUnit.id() == unit.id())
        return true;
    if (newUnit.baseUnitId() != unit.baseUnitId())
        return false;
    unit = newUnit;
    return true;
}

// Field order and widths must match the version 2 branch of Read. The result is the number of
// bytes written: 18 before the number format, the format's own count, and 11 after it.
int CAxisInformation::Write(std::ostream & stream) const {
    using namespace binary_buffer;
    writeInt32(stream, 2);
    writeByte(stream, static_cast<unsigned char>(unitKind));
    writeInt32(stream, static_cast<std::int32_t>(unit.id()));
    writeByte(stream, static_cast<unsigned char>(axisKind));
    writeDouble(stream, dateOrigin);
    int bytes = 4 + 1 + 4 + 1 + 8;
    bytes += numberFormat.Write(stream);
    writeByte(stream, autoMinorCount ? 1 : 0);
    writeByte(stream, sqrtTime ? 1 : 0);
    writeDouble(stream, factor);
    writeByte(stream, globalMaxMinAvailable ? 1 : 0);
    return bytes + 1 + 1 + 8 + 1;
}

// Returns the bytes consumed, or -1 on failure, when fields read so far may already have changed.
// The axis kind in the stream only serves as a plausibility check for version 1; axisKind itself
// is not overwritten.
int CAxisInformation::Read(std::istream & stream) {
    FieldReader r(stream);
    std::int32_t version = 0;
    std::int32_t kind = unitKind;
    r.int32(version);
    r.signedByte(kind);
    if (r.failed())
        return -1;
    unitKind = kind;

    std::int32_t unitIndex = 0;
    std::int32_t axisByte = 0;
    if (version >= 2) {
        g_legacyLayout = false;
        r.int32(unitIndex);
        if (r.failed() || !setUnitChecked(unit, unitIndex))
            return -1;
        r.signedByte(axisByte);
    }
    else {
        // Both version-1 attempts read the same two fields and differ in strictness. The first
        // wants a known unit and an axis byte of 1..6; the older layout also takes byte 0 and
        // unknown units. An axis byte of 0 therefore switches this and later records to the older
        // layout.
        bool legacy = g_legacyLayout;
        if (!legacy) {
            const std::streampos start = stream.tellg();
            const int before = r.bytes();
            r.int32(unitIndex);
            r.signedByte(axisByte);
            if (r.failed())
                return -1;
            // The test works on a copy, so a rejected attempt leaves the unit untouched.
            ZBL::Unit candidate = unit;
            const bool unitOk = setUnitChecked(candidate, unitIndex);
            if (unitOk && axisByte >= 1 && axisByte <= 6) {
                unit = candidate;
            }
            else {
                g_legacyLayout = true;
                legacy = true;
                // The clear comes first because seekg has no effect on a stream in a failed state.
                stream.clear();
                stream.seekg(start);
                // The difference is negative and takes back the bytes of the first attempt, which
                // would otherwise count twice.
                r.count(before - r.bytes());
            }
        }
        if (legacy) {
            r.int32(unitIndex);
            r.signedByte(axisByte);
            if (r.failed() || axisByte < 0 || axisByte > 6) {
                // Dropping the flag lets the next version-1 record start with the strict check
                // again.
                g_legacyLayout = false;
                return -1;
            }
            // The older layout stores the index unchecked: an index the
            // unit list does not know leaves the unit undefined.
            if (!setUnitChecked(unit, unitIndex))
                unit = ZBL::Unit();
        }
    }

    r.real(dateOrigin);
    if (r.failed())
        return -1;
    const int formatBytes = numberFormat.Read(stream);
    // The number format reads from the stream directly, bypassing r, so its bytes are added by
    // hand. Any count but 13 makes the record invalid.
    r.count(formatBytes);
    if (formatBytes != 13)
        return -1;
    r.flag(autoMinorCount);
    r.flag(sqrtTime);
    r.real(factor);
    r.flag(globalMaxMinAvailable);
    if (r.failed())
        return -1;
    return r.bytes();
}

// The flag outlives the stream that set it; resetting it makes the next version-1 record begin
// with the strict check.
void CAxisInformation::ResetLegacyLayout() { g_legacyLayout = false; }

bool CAxisInformation::LegacyLayout() { return g_legacyLayout; }

// Leaves unit, factor and axisKind as they are; the axis kind held by the argument is not taken
// over.
void CAxisInformation::ApplyMainInformation(const AxisMainInformation & legacy) {
    unitKind = legacy.unitKind;
    numberFormat = legacy.numberFormat;
    dateOrigin = legacy.dateOrigin;
    autoMinorCount = legacy.autoMinorCount;
    sqrtTime = legacy.sqrtTime;
}

// Compares settings and scaling, units by id and doubles exactly. Chart and data links are left
// out, so records of two different charts can be equal.
bool CAxisInformation::operator==(const CAxisInformation & o) const {
    return unit.id() == o.unit.id() && factor == o.factor
        && globalMaxMinAvailable == o.globalMaxMinAvailable && autoMinorCount == o.autoMinorCount
        && sqrtTime == o.sqrtTime && unitKind == o.unitKind && numberFormat == o.numberFormat
        && dateOrigin == o.dateOrigin && logarithmic == o.logarithmic && dateTime == o.dateTime
        && increment == o.increment && minimum == o.minimum && maximum == o.maximum
        && automaticMinimum == o.automaticMinimum && automaticMaximum == o.automaticMaximum
        && inverted == o.inverted && minorTickCount == o.minorTickCount && titleSize == o.titleSize
        && axisKind == o.axisKind;
}

AxisMainInformation::AxisMainInformation(int unitKind_, int axisKind_, int formatKind, int precision,
                                         int digits, double dateOrigin_)
    : unitKind(unitKind_), axisKind(axisKind_), dateOrigin(dateOrigin_) {
    numberFormat.kind = formatKind;
    numberFormat.precision = precision;
    numberFormat.digits = digits;
}

// Returns the bytes consumed or -1. The sqrtTime flag exists from version 2 on; for older records
// it keeps its previous value.
int AxisMainInformation::Read(std::istream & stream) {
    FieldReader r(stream);
    std::int32_t version = 0;
    std::int32_t uk = 0;
    std::int32_t ak = 0;
    r.int32(version);
    r.signedByte(uk);
    r.signedByte(ak);
    r.real(dateOrigin);
    if (r.failed())
        return -1;
    unitKind = uk;
    axisKind = ak;
    const int formatBytes = numberFormat.Read(stream);
    r.count(formatBytes);
    if (formatBytes != 13)
        return -1;
    r.flag(autoMinorCount);
    if (version >= 2)
        r.flag(sqrtTime);
    return r.failed() ? -1 : r.bytes();
}

// Reads a form without version number or flags. Everything goes into locals first, so a failed
// read leaves the record unchanged, while a successful one replaces it whole and puts
// autoMinorCount and sqrtTime back to their defaults.
int AxisMainInformation::ReadShortForm(std::istream & stream) {
    FieldReader r(stream);
    std::int32_t uk = 0;
    std::int32_t ak = 0;
    int formatKind = 0;
    std::int32_t precision = 0;
    std::int32_t digits = 0;
    double origin = 0.0;
    r.signedByte(uk);
    r.signedByte(ak);
    r.byte(formatKind);
    r.int32(precision);
    r.int32(digits);
    r.real(origin);
    if (r.failed())
        return -1;
    *this = AxisMainInformation(uk, ak, formatKind, precision, digits, origin);
    return r.bytes();
}
