/*
 * Converts a chart to and from the binary chart stream. Writing goes from the header and component
 * record down through the series to the single points, and the read functions take the same fields
 * back in the same order, so a change on one side needs its counterpart on the other. A series
 * record does not state its length: the version, the point flags and the series' own type decide
 * which fields follow. The component record has to be read before the series data, because it
 * supplies the series that the data is loaded into. Short or malformed input ends in a
 * WrongTeeFileFormat exception.
 */
#include "post_processor/chart_model/ChartStream.h"

#include <algorithm>
#include <utility>

#include "platform/gui/ContourSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/WrongTeeFileFormat.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;
using PLATFORM::ChartSeries;

namespace {

const char * const InvalidFile = "invalid chart file";
const std::size_t MarkPositionSize = 34;

[[noreturn]] void invalid() {
    throw WrongTeeFileFormat(InvalidFile);
}

// Turns a short read into the exception, so that the reading code can use the values without
// testing the stream after each field. The byte and double versions below work the same way.
std::int32_t needInt32(std::istream & in) {
    std::int32_t v = 0;
    if (!readInt32(in, v))
        invalid();
    return v;
}

unsigned char needByte(std::istream & in) {
    unsigned char v = 0;
    if (!readByte(in, v))
        invalid();
    return v;
}

double needDouble(std::istream & in) {
    double v = 0;
    if (!readDouble(in, v))
        invalid();
    return v;
}

// The record takes 34 bytes: eight int32 coordinates and sizes (32) and two flag bytes.
// readMarkPosition must take the fields in exactly this order.
void writeMarkPosition(std::ostream & out, const PLATFORM::SeriesMarkPosition & p) {
    writeInt32(out, p.arrowFromX);
    writeInt32(out, p.arrowFromY);
    writeByte(out, p.arrowFix ? 1 : 0);
    writeInt32(out, p.arrowToX);
    writeInt32(out, p.arrowToY);
    writeByte(out, p.custom ? 1 : 0);
    writeInt32(out, p.height);
    writeInt32(out, p.left);
    writeInt32(out, p.top);
    writeInt32(out, p.width);
}

PLATFORM::SeriesMarkPosition readMarkPosition(std::istream & in) {
    PLATFORM::SeriesMarkPosition p;
    p.arrowFromX = needInt32(in);
    p.arrowFromY = needInt32(in);
    p.arrowFix = needByte(in) != 0;
    p.arrowToX = needInt32(in);
    p.arrowToY = needInt32(in);
    p.custom = needByte(in) != 0;
    p.height = needInt32(in);
    p.left = needInt32(in);
    p.top = needInt32(in);
    p.width = needInt32(in);
    return p;
}

} // namespace

// Kinds and contour levels are gathered first, one entry per series in series order, and handed to
// WriteSeriesData as parallel vectors. A series that is not a contour gets level 0.
bool ChartStream::WriteChartStream(const PLATFORM::ChartModel & chart, std::ostream & out, bool withSeriesData,
                                   int chartType) {
    std::vector<SeriesEnums::TSeriesType> kinds;
    std::vector<int> levels;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        kinds.push_back(ChartSeriesHelpers::GetSeriesKind(&s));
        const auto * contour = dynamic_cast<const PLATFORM::ContourSeries *>(&s);
        levels.push_back(kinds.back() == SeriesEnums::stContour && contour ? contour->numLevels : 0);
    }
    // The version goes into the high half: 0x1400 << 16 | 0x3060 gives 0x14003060, whose
    // little-endian bytes begin with the magic.
    writeInt32(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(Version) << 16 | Magic));
    writeInt32(out, chartType);
    ChartComponentRecord::Write(chart, out);
    writeByte(out, withSeriesData ? 1 : 0);
    if (withSeriesData)
        WriteSeriesData(chart, out, kinds, levels);
    return static_cast<bool>(out);
}

void ChartStream::WriteSeriesData(const PLATFORM::ChartModel & chart, std::ostream & out,
                                  const std::vector<SeriesEnums::TSeriesType> & kinds,
                                  const std::vector<int> & levels) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        // Vectors shorter than the series list are allowed: the kind is then determined here and
        // the level written as 0.
        const int kind = i < kinds.size() ? kinds[i] : ChartSeriesHelpers::GetSeriesKind(&s);
        writeByte(out, static_cast<unsigned char>(kind));
        writeInt32(out, i < levels.size() ? levels[i] : 0);
        if (kind == SeriesEnums::stColorMap) {
            const auto * map = dynamic_cast<const CMyColorGrid *>(&s);
            writeByte(out, map && map->Transparent() ? 1 : 0);
            writeByte(out, map && map->Interpolate() ? 1 : 0);
        }
        WriteSeriesPoints(out, s);
    }
}

// Decides the field layout for all points of the series. The first-value bit is set even for an
// empty series, which matters because ReadSeriesData rejects flags of 0.
unsigned char ChartStream::SeriesPointFlags(const ChartSeries & series) {
    unsigned char flags = pfFirstValue;
    // The limit is an index, so up to ScanLimit + 1 points are looked at: 5 points give 5, 20000
    // give 10001. The empty series is handled apart because count() - 1 would wrap around.
    const std::size_t n = series.count() == 0 ? 0 : std::min(series.count() - 1, ScanLimit) + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const PLATFORM::TColor c = series.color(i);
        if (c != PLATFORM::clDefault && c != series.seriesColor)
            flags |= pfColors;
        if (!series.label(i).empty())
            flags |= pfLabels;
        if ((flags & (pfColors | pfLabels)) == (pfColors | pfLabels))
            break;
    }
    if (series.marks.existCustom())
        flags |= pfMarkPositions;
    return flags;
}

void ChartStream::WriteSeriesPoints(std::ostream & out, const ChartSeries & series) {
    const unsigned char flags = SeriesPointFlags(series);
    writeByte(out, flags);
    writeInt32(out, static_cast<std::int32_t>(series.count()));
    for (std::size_t i = 0; i < series.count(); ++i)
        WriteSeriesPoint(out, series, i, flags);
}

void ChartStream::WriteSeriesPoint(std::ostream & out, const ChartSeries & series, std::size_t index,
                                   unsigned char flags) {
    // For a horizontal series the point x 3, y 7 is stored as 7, 3, so there the mandatory value
    // is the x.
    const double x = series.x(index);
    const double y = series.y(index);
    if (flags & pfFirstValue)
        writeDouble(out, series.horizontal ? y : x);
    writeDouble(out, series.horizontal ? x : y);
    if (flags & pfColors)
        writeInt32(out, static_cast<std::int32_t>(series.color(index)));
    if (flags & pfLabels)
        WriteShortText(out, series.label(index));
    for (int list = 2; list < series.valueListCount(); ++list)
        writeDouble(out, series.value(list, index));
    // A point without a position of its own still gets a default record, since the flag promises
    // 34 bytes for each point of the series.
    if (flags & pfMarkPositions) {
        const auto & positions = series.marks.positions;
        const PLATFORM::SeriesMarkPosition none;
        writeMarkPosition(out, index < positions.size() && positions[index] ? *positions[index] : none);
    }
}

void ChartStream::WriteShortText(std::ostream & out, const std::string & text) {
    // text[n] is the first byte left out; while it is a continuation byte (10xxxxxx), the cut
    // moves back. With a three-byte character at bytes 254 to 256, n goes from 255 to 254 and the
    // whole character is dropped.
    std::size_t n = std::min<std::size_t>(text.size(), 255);
    // do not cut a UTF-8 character in two
    while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    writeByte(out, static_cast<unsigned char>(n));
    out.write(text.data(), static_cast<std::streamsize>(n));
}

std::string ChartStream::ReadShortText(std::istream & in) {
    const unsigned char n = needByte(in);
    std::string text(n, '\0');
    if (n > 0) {
        in.read(&text[0], n);
        if (in.gcount() != n)
            invalid();
    }
    return text;
}

void ChartStream::ReadSeriesPoint(std::istream & in, std::size_t index, unsigned char flags, int valueLists,
                                  bool horizontal, ChartSeries & series) {
    (void)index;
    double first = 0.0;
    if (flags & pfFirstValue)
        first = needDouble(in);
    double second = needDouble(in);
    // Brings a horizontal series back to x, y for addXY: stored 7, 3 becomes x 3, y 7. Without a
    // first value there is only the mandatory one, which goes to add() as it is.
    if ((flags & pfFirstValue) && horizontal)
        std::swap(first, second);
    // Colour and label are read in statements of their own, because the evaluation order of
    // function arguments is unspecified and the stream has the colour before the label.
    const PLATFORM::TColor color =
        (flags & pfColors) ? static_cast<PLATFORM::TColor>(needInt32(in)) : PLATFORM::clDefault;
    const std::string label = (flags & pfLabels) ? ReadShortText(in) : std::string();
    // These values are set as pending before the point itself is added. How many there are comes
    // from the series, not from the file.
    for (int list = 2; list < valueLists; ++list)
        series.setPendingValue(list, needDouble(in));
    if (flags & pfFirstValue)
        series.addXY(first, second, label, color);
    else
        series.add(second, label, color);
    if (flags & pfMarkPositions)
        series.marks.positions.emplace_back(readMarkPosition(in));
}

void ChartStream::ReadSeriesData(std::istream & in, PLATFORM::ChartModel & chart, std::size_t index,
                                 std::uint32_t header) {
    const std::uint16_t version = static_cast<std::uint16_t>(header >> 16);
    chart.series(index).clear();
    const unsigned char kind = needByte(in);
    const std::int32_t levels = needInt32(in);
    if (kind == SeriesEnums::stContour) {
        if (auto * contour = dynamic_cast<PLATFORM::ContourSeries *>(&chart.series(index))) {
            contour->numLevels = levels;
        }
        else if (dynamic_cast<PLATFORM::SurfaceSeries *>(&chart.series(index))) {
            // a contour that was stored as a surface
            ChartSeriesHelpers::ChangeSurfaceToContour(chart, index, levels);
        }
    }
    // Older streams do not contain these two bytes. They are consumed even when the series is not
    // a CMyColorGrid, otherwise the flags would be read from the wrong place.
    if (version >= 0x0300 && kind == SeriesEnums::stColorMap) {
        const bool transparent = needByte(in) != 0;
        const bool interpolate = needByte(in) != 0;
        if (auto * map = dynamic_cast<CMyColorGrid *>(&chart.series(index))) {
            map->SetTransparent(transparent);
            map->SetInterpolate(interpolate);
        }
    }
    // Only the four known bits count: 0x13 is read as 0x03, while 0x10 becomes 0 and is rejected.
    const unsigned char flags = needByte(in) & 0x0F;
    const std::int32_t count = needInt32(in);
    if (flags == 0)
        invalid();
    // Fetched only now, so that it refers to the series as it stands after a possible change to a
    // contour.
    ChartSeries & series = chart.series(index);
    const int lists = series.valueListCount();
    // every point record holds at least its mandatory value
    if (!countFits(in, count, 8))
        invalid();
    // The points are appended as stored and sorted once at the end: sorted
    // in one by one, the points of a damaged file whose x values do not
    // ascend would each be inserted at the front, in quadratic time. The
    // stable sort gives the order the inserts would have given.
    struct AppendThenSort {
        // The member initialiser saves the order before the body switches it off, so the
        // destructor can put it back.
        explicit AppendThenSort(ChartSeries & s) : series(s), order(s.xOrder) { s.xOrder = PLATFORM::ValueOrder::None; }
        // Runs after the last point and also while an exception from ReadSeriesPoint passes
        // through. Nothing may escape from here: destructors are noexcept by default, so the
        // program would be terminated.
        ~AppendThenSort() {
            series.xOrder = order;
            if (order != PLATFORM::ValueOrder::Ascending)
                return;
            try {
                series.sortByX();       // also the points before a damage
            }
            catch (...) {
                series.clear();         // no memory to sort: no points out of order
            }
        }
        ChartSeries & series;
        const PLATFORM::ValueOrder order;
    } appended(series);
    for (std::int32_t i = 0; i < count; ++i)
        ReadSeriesPoint(in, static_cast<std::size_t>(i), flags, lists, series.horizontal, series);
}

std::uint16_t ChartStream::ReadChartStream(ChartInfos & record, std::istream & in) {
    std::int32_t head = 0;
    if (!readInt32(in, head) || (static_cast<std::uint32_t>(head) & 0xFFFF) != Magic)
        throw WrongTeeFileFormat("invalid chart file header");
    const std::uint32_t header = static_cast<std::uint32_t>(head);
    const std::uint16_t version = static_cast<std::uint16_t>(header >> 16);
    // Streams up to 0x1300 go straight on with the component record, and the chart type is then
    // left as it was.
    if (version > 0x1300)
        record.SetChartType(needInt32(in));
    PLATFORM::ChartModel * chart = record.GetChart();
    if (!chart)
        invalid();
    chart->clearSeries();
    ChartComponentRecord::Read(in, *chart);
    // The number of data records is not stored here; it follows from the series that the component
    // record has created.
    if (needByte(in) != 0)
        for (std::size_t i = 0; i < chart->seriesCount(); ++i)
            ReadSeriesData(in, *chart, i, header);
    // Reached only when the whole stream was read. A failure after clearSeries leaves the chart
    // without its former series.
    chart->changed();
    return version;
}
