/*
 * Binds a chart's axis records to its axes, edits its text fields, lays out contour and colour-map
 * plots at equal scale, and stores these extras in a stream. Axis records are filled on demand:
 * SetDataManager only unbinds those of another data layer, and GetAxisInformation rereads a record
 * without data through InitAxisInformation, so FindAxisIndex and SetProportional may change
 * records too. Write and Read must keep the same field order. Read fills the members directly, so
 * a failure part way leaves a mix of new and old contents.
 */
#include "post_processor/chart_model/ChartInfos.h"

#include <cstdint>
#include <exception>
#include <sstream>
#include <utility>

#include "base/UnitList.h"
#include "post_processor/chart_model/ChartDataLinks.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/MarginRefs.h"
#include "post_processor/chart_model/TextFieldEditor.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

ChartInfos::ChartInfos(PLATFORM::ChartModel * chart, const std::string & name, int chartType,
                       ChartDataLinks * dataLinks)
    : m_dataLinks(dataLinks), m_chart(chart), m_name(name), m_axes(AxisRecordCount), m_chartType(chartType) {
    // Here 9 means all five axes, not an index. When the chart is not yet linked to the data layer
    // the call returns at once, and the default records wait for GetAxisInformation.
    InitAxisInformation(9);
}

void ChartInfos::SetDataManager(ChartDataLinks * dataLinks) {
    m_dataLinks = dataLinks;
    // With a null dataLinks each record that still has a data layer is unbound; records already on
    // dataLinks are left alone.
    for (CAxisInformation & record : m_axes)
        if (record.GetDataManager() != dataLinks)
            record.Unbind();
}

void ChartInfos::InitAxisInformation(std::size_t which) {
    if (m_chart == nullptr || m_dataLinks == nullptr || !m_dataLinks->HasChart(m_chart))
        return;
    if (m_axes.empty())
        m_axes.resize(AxisRecordCount);
    // 9 gives the range 0 to 4, while 2 gives 2 to 2. Numbers 5 to 8 and above 9 end at the test
    // below, since no axis stands behind them.
    const std::size_t first = which == 9 ? 0 : which;
    const std::size_t last = which == 9 ? 4 : which;
    if (last > 4)
        return;
    try {
        for (std::size_t i = first; i <= last; ++i) {
            // record i belongs to the axis of position kind i + 1
            CAxisInformation fresh(m_chart, static_cast<int>(i) + 1, m_dataLinks);
            // a record never bound (read from a chart file, or set up before
            // its axis showed data) keeps what the axis cannot tell
            if (m_axes[i].GetChart() == nullptr)
                fresh.KeepStoredSettings(m_axes[i]);
            // The new record is complete before it goes in, so an exception from its constructor
            // cannot leave a half-read one. The swap also keeps references from GetAxisInformation
            // on the same element, now with fresh contents.
            std::swap(m_axes[i], fresh);
        }
    }
    catch (const std::exception &) {
        // a record that cannot be read keeps what it had; those before are read
    }
}

CAxisInformation & ChartInfos::GetAxisInformation(std::size_t index) {
    // The checked access comes first, so index 9 throws here instead of reaching
    // InitAxisInformation, where it would mean all axes. The reread may do nothing, as for records
    // 5 to 8, so callers can still receive a record without data.
    if (!m_axes.at(index).HasData())
        InitAxisInformation(index);
    return m_axes.at(index);
}

std::size_t ChartInfos::FindAxisIndex(const PLATFORM::ChartAxis * axis) {
    for (std::size_t i = 0; i < AxisRecordCount; ++i) {
        const CAxisInformation & record = GetAxisInformation(i);
        if (record.GetDataManager() != nullptr && axis != nullptr && record.GetAxis() == axis && axis->visible)
            return i;
    }
    // Test for this value before using the result as an index, because GetAxisInformation throws
    // for it.
    return AxisRecordCount;
}

TRVTField & ChartInfos::AddTextField(const TRVTField & field) {
    // Growing the vector may move its elements, so references from earlier AddTextField or
    // GetTextField calls must not be used afterwards.
    m_textFields.push_back(field);
    return m_textFields.back();
}

bool ChartInfos::DeleteTextField(std::size_t index) {
    if (index >= m_textFields.size())
        return false;
    // Later fields move down by one: after deleting index 1 of four, the former index 2 is index
    // 1.
    m_textFields.erase(m_textFields.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ChartInfos::EditTextField(std::size_t index, TextFieldEditor & editor) {
    if (index >= m_textFields.size())
        return false;
    return editor.EditField(m_textFields[index], false);
}

PLATFORM::SurfaceRect ChartInfos::ProportionalRect(int width, int height, double scale) {
    int plotW = 0;
    int plotH = 0;
    int left = 0;
    int top = 0;
    if (scale < 1.0) {
        // A tall plot starts from the height: 1000 x 500 at scale 0.5 gives a plot 225 wide and
        // 450 high, with left 387 (387.5 cut off) and top 25.
        plotH = static_cast<int>(height * 0.9);
        plotW = static_cast<int>(plotH * scale);
        top = static_cast<int>(height * 0.1 * 0.5);
        left = static_cast<int>((width - plotW) * 0.5);
    }
    else {
        plotW = static_cast<int>(width * 0.9);
        plotH = static_cast<int>(plotW / scale);
        left = static_cast<int>(width * 0.1 * 0.5);
        top = static_cast<int>((height - plotH) * 0.5);
    }
    PLATFORM::SurfaceRect r;
    r.left = left;
    r.top = top;
    r.right = left + plotW;
    r.bottom = top + plotH;
    return r;
}

bool ChartInfos::SetProportional(bool on) {
    if (!m_chart)
        return false;
    const SeriesEnums::TSeriesType kind = ChartSeriesHelpers::GetChartKind(*m_chart);
    if (kind != SeriesEnums::stContour && kind != SeriesEnums::stColorMap)
        return false;
    // Asking for the state already set works out no margins, so the layout stays that of the chart
    // size and axis limits at the moment of switching on.
    if (on == m_proportional)
        return m_proportional;
    PLATFORM::ChartModel & chart = *m_chart;
    if (on) {
        // Axis records count left as 0 and bottom as 2. Without a common base unit the two ranges
        // cannot be compared, and nothing has been changed yet when this returns.
        const ZBL::Unit yUnit = GetAxisInformation(0).unit;
        const ZBL::Unit xUnit = GetAxisInformation(2).unit;
        if (yUnit.baseUnitId() != xUnit.baseUnitId())
            return false;
        // Must run before the limits are read, because the scale is taken from the minimum and
        // maximum it leaves on the axes.
        chart.adjustMaxMin();
        const PLATFORM::ChartAxis & left = chart.axis(PLATFORM::AxisKind::Left);
        const PLATFORM::ChartAxis & bottom = chart.axis(PLATFORM::AxisKind::Bottom);
        double yMin = left.minimum, yMax = left.maximum;
        double xMin = bottom.minimum, xMax = bottom.maximum;
        // With one unit on both axes a common factor cancels out in the division, so no conversion
        // is needed. Otherwise the local copies are converted and the axes keep their own limits.
        if (yUnit.id() != xUnit.id()) {
            const ZBL::UnitList & units = ZBL::UnitList::instance();
            for (double * y : {&yMin, &yMax})
                units.convert(yUnit.id(), yUnit.baseUnitId(), *y);
            for (double * x : {&xMin, &xMax})
                units.convert(xUnit.id(), xUnit.baseUnitId(), *x);
        }
        // For x from 0 to 200 and y from 0 to 100 the scale is 2. A chart of 600 x 400 then gets
        // the rectangle 30, 65, 570, 335, which makes the margins 30 left and right and 65 top and
        // bottom.
        m_scale = (xMax - xMin) / (yMax - yMin);
        m_proportional = true;
        m_customRect = ProportionalRect(chart.width, chart.height, m_scale);
        chart.marginLeft = m_customRect.left;
        chart.marginTop = m_customRect.top;
        chart.marginRight = chart.width - m_customRect.right;
        chart.marginBottom = chart.height - m_customRect.bottom;
    }
    else {
        m_proportional = false;
        chart.marginLeft = 3;
        chart.marginRight = 3;
        chart.marginTop = 4;
        chart.marginBottom = 4;
    }
    chart.changed();
    MarginRefs::StoreChartMargins(chart);
    single::KurvexGlobals::instance()->options().Proportional = m_proportional;
    return m_proportional;
}

int ChartInfos::Write(std::ostream & stream) const {
    writeInt32(stream, 2);
    writeInt32(stream, static_cast<std::int32_t>(m_textFields.size()));
    // Version and text-field count make the first 8 bytes; each later write must add its own size
    // to keep the returned total right.
    int bytes = 8;
    for (const TRVTField & field : m_textFields) {
        // The field goes into a buffer first, because its length has to stand in front of its
        // bytes.
        std::ostringstream record;
        field.WriteToStream(record);
        const std::string b = record.str();
        writeInt32(stream, static_cast<std::int32_t>(b.size()));
        stream.write(b.data(), static_cast<std::streamsize>(b.size()));
        bytes += 4 + static_cast<int>(b.size());
    }
    for (const CAxisInformation & axis : m_axes)
        bytes += axis.Write(stream);
    writeInt32(stream, static_cast<std::int32_t>(m_arrows.size()));
    bytes += 4;
    for (const TArrowLines & arrow : m_arrows)
        bytes += arrow.Write(stream);
    writeInt32(stream, m_chartType);
    bytes += 4 + m_isopleth.Write(stream);
    return bytes;
}

int ChartInfos::fail(const std::string & message) {
    m_lastReadError = message;
    return -1;
}

int ChartInfos::Read(std::istream & stream, int chartFileVersion) {
    m_lastReadError.clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!readInt32(stream, version) || !readInt32(stream, count))
        return fail("Error while creating stream for textfield");
    int bytes = 8;

    try {
        // every text field takes at least its length word
        if (!countFits(stream, count, 4))
            return fail("Error while creating stream for textfield");
        if (count != 0) {
            // The old fields go before the first new one is read, so a failure in the third leaves
            // the first two new ones.
            m_textFields.clear();
            for (std::int32_t i = 0; i < count; ++i) {
                std::int32_t length = 0;
                if (!readInt32(stream, length) || !countFits(stream, length, 1))
                    return fail("Error while creating stream for textfield");
                std::string b(static_cast<std::size_t>(length), '\0');
                stream.read(&b[0], length);
                if (stream.gcount() != length)
                    return fail("Error while creating stream for textfield");
                // A stream over just this record keeps the field's reader out of the next one. The
                // outer stream already stands behind the record, however much of it the reader
                // uses.
                std::istringstream record(b);
                m_textFields.emplace_back(m_chart);
                if (m_textFields.back().ReadFromStream(record, chartFileVersion) == -1) {
                    // Takes the partly filled field out again, so only fields read to their end
                    // stay.
                    m_textFields.pop_back();
                    return fail("Error while loading textfield");
                }
                bytes += 4 + length;
            }
        }
    }
    catch (const std::exception & e) {
        return fail(std::string("Error while loading or creating textfield.\n") + e.what());
    }

    // The stream holds no count for the axis records, so the size of m_axes must be the same when
    // writing and reading.
    for (CAxisInformation & axis : m_axes) {
        const int n = axis.Read(stream);
        if (n == -1)
            return fail("Error while loading axis informations.\n");
        bytes += n;
    }

    std::int32_t arrows = 0;
    // The cast turns a negative count into a large one, -1 into 4294967295, so a single comparison
    // refuses both ends before the present arrows are cleared.
    if (!readInt32(stream, arrows) || static_cast<std::uint32_t>(arrows) > MaxArrows)
        return fail("Error while loading axis information.\n");
    bytes += 4;
    m_arrows.clear();
    for (std::int32_t i = 0; i < arrows; ++i) {
        TArrowLines arrow;
        bytes += arrow.Read(stream);
        // The stream state tells whether the arrow was complete, and it is tested before the arrow
        // joins the list.
        if (!stream)
            return fail("Error while loading axis information.\n");
        m_arrows.push_back(arrow);
    }

    // A version 1 record ends after the arrows; chart type and isopleth settings then keep their
    // present values.
    if (version > 1) {
        std::int32_t type = 0;
        // the settings start with their version word
        if (!readInt32(stream, type) || !countFits(stream, 1, 4))
            return fail("Error while loading axis information.\n");
        m_chartType = type;
        bytes += 4 + m_isopleth.Read(stream);
        if (!stream)
            return fail("Error while loading axis information.\n");
    }
    return bytes;
}
