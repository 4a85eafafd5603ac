// Profiles and fields of a chart window's data in palette series: surface,
// contour and colour-map series filled point by point or, for the own grid
// series, in one load, with the values converted into the axes' units.

#include "post_processor/chart_data/DimDataManager.h"

#include <memory>

#include "base/Exception.h"

#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/XYZ_UnitConv.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;
using PLATFORM::PaletteSeries;

namespace {

/*! The colour settings of a palette series, kept aside while it is
    cleared and filled again. */
struct PaletteLook {
    explicit PaletteLook(const PaletteSeries & s)
        : palette(s.palette), steps(s.paletteSteps), style(s.paletteStyle), usePalette(s.usePalette),
          useColorRange(s.useColorRange), start(s.startColor()), mid(s.midColor()), end(s.endColor()) {}

    void applyTo(PaletteSeries & s) const {
        s.palette = palette;
        s.paletteSteps = steps;
        s.paletteStyle = style;
        s.usePalette = usePalette;
        s.useColorRange = useColorRange;
        s.setStartColor(start);
        s.setMidColor(mid);
        s.setEndColor(end);
    }

    std::vector<PLATFORM::PaletteEntry> palette;
    int                                 steps;
    int                                 style;
    bool                                usePalette;
    bool                                useColorRange;
    PLATFORM::TColor                    start, mid, end;
};

/*! A new palette series of \a seriesType (4 surface, 5 contour, 6 colour
    map); null for any other type. */
std::unique_ptr<PaletteSeries> makePaletteSeries(int seriesType, bool xNodeMode, bool zNodeMode, bool wireFrame) {
    switch (seriesType) {
    case 4: {
        auto s = std::make_unique<PLATFORM::SurfaceSeries>();
        s->wireFrame = wireFrame;
        return s;
    }
    case 5:
        return std::make_unique<PLATFORM::ContourSeries>();
    case 6: {
        // The points carry the data set's coordinates, not whole-numbered
        // positions: the map indexes its cells by the distinct coordinates
        // from the start. The chart's first styling switches this on too,
        // but the chart is drawn before that (while its title and legend
        // are set), and an index of rounded coordinates lumps cells a few
        // centimetres wide into one and cannot be drawn.
        auto s = std::make_unique<CMyColorGrid>(xNodeMode, zNodeMode);
        s->SetIrregularGrid(true);
        return s;
    }
    default:
        return nullptr;
    }
}

bool sameBaseAsSeconds(const ZBL::Unit & unit) {
    static const ZBL::Unit seconds("s");
    return unit.baseUnitId() == seconds.baseUnitId();
}

} // namespace

bool DimDataManager::AxisShowsData(const ChartModel & chart, std::size_t record) const {
    const int index = m_charts != nullptr ? m_charts->FindChart(&chart) : -1;
    if (record >= 5 || index < 0)
        return false;
    return m_charts->GetChartInfos(index).GetAxisInformation(record).HasData();
}

bool DimDataManager::DepthShowsSecondCoordinate(const ChartModel & chart) const {
    // a flat surface shows its second coordinate on the left axis, as a contour does
    const bool flatSurface =
        ChartSeriesHelpers::GetChartKind(chart) == SeriesEnums::stSurface && !chart.view3D.view3D;
    return !flatSurface && AxisShowsData(chart, 4);
}

void DimDataManager::AddXYZToSerRaw(PaletteSeries & series, const DimValue & first, const DimValue & second,
                                    const DimValue & value, std::uint32_t k, std::uint32_t i) {
    if (!first.isValid() || !second.isValid())
        throw chart_series_error("Cannot add series point");
    if (value.isValid())
        series.addXYZ(first.value(), value.value(), second.value());
    else if (k == 0 || i == 0)
        series.addXYZ(first.value(), 0, second.value(), std::string(), PLATFORM::clNone);
}

void DimDataManager::AddXYZToSer(PaletteSeries & series, DimValue first, DimValue second, DimValue value,
                                 std::uint32_t k, std::uint32_t i, const XYZ_UnitConv & conversion) {
    if (!first.isValid() || !second.isValid())
        throw chart_series_error("Cannot add series point");
    conversion.ConvertX(first);
    conversion.ConvertZ(second);
    if (value.isValid()) {
        double v = value.value();
        conversion.ConvertValue(v);
        value.set(v);
    }
    AddXYZToSerRaw(series, first, second, value, k, i);
}

namespace {

/*! Fills \a series from the selection of \a profile (tag \a id) with
    \a conversion; false when a point fails. */
template <typename AddPoint>
bool fillPalettePoints(PaletteSeries & series, const Dim3DOutp & profile, std::uint32_t xFirst, std::uint32_t xLast,
                       std::uint32_t yFirst, std::uint32_t yLast, AddPoint addPoint) {
    try {
        for (std::uint32_t k = xFirst; k <= xLast && k < profile.xCount(); ++k)
            for (std::uint32_t i = yFirst; i <= yLast && i < profile.yCount(); ++i)
                addPoint(profile.xValue(k), profile.yValue(i), profile.value(k, i), k, i);
    }
    catch (chart_series_error &) {
        return false;
    }
    return true;
}

/*! Puts \a made (tag \a id, titled \a title, value sources the data set's
    name) on \a chart in place of its data series, fills it with \a fill
    and links it to data set \a id; the new series' position among the
    data series, or -1 (the new series gone) when the fill fails. */
template <typename Fill>
int showPaletteSeries(DimDataManager & data, ChartModel & chart, std::unique_ptr<PaletteSeries> made,
                      const DimOutp & dataSet, const std::string & title, Fill fill) {
    made->tag = dataSet.id();
    made->active = true;
    made->title = title;
    made->xValueSource = dataSet.name();
    made->yValueSource = dataSet.name();
    data.RemoveDataSeries(chart);
    ChartSeries * series = chart.addSeries(std::move(made));
    bool filled = false;
    try {
        filled = fill(*series);
    }
    catch (...) {
        chart.removeSeries(std::size_t(chart.indexOf(series)));
        throw;
    }
    if (!filled) {
        chart.removeSeries(std::size_t(chart.indexOf(series)));
        return -1;
    }
    const int code = data.Connect(dataSet.id(), &chart, series, 0, 0, 0);
    if (code != 0)
        throw connection_error("Error while connecting data and chart for Dim3DTo3DSerie", code, dataSet.id());
    return int(ChartSeriesHelpers::GetDataSeriesCount(chart)) - 1;
}

} // namespace

bool DimDataManager::FillProfileSeries(ChartSeries & series, int profileId) {
    Dim3DOutp * profile = data3D(profileId);
    const int chartIndex = m_charts != nullptr ? m_charts->FindChart(series.parentChart()) : -1;
    if (profile == nullptr || chartIndex < 0)
        return false;
    auto * palette = dynamic_cast<PaletteSeries *>(&series);
    if (palette == nullptr)
        return false;
    ChartInfos & record = m_charts->GetChartInfos(chartIndex);
    const ChartModel & chart = *series.parentChart();
    const XYZ_UnitConv conversion(record.GetAxisInformation(2), AxisShowsData(chart, 2), record.GetAxisInformation(0),
                                  AxisShowsData(chart, 0), record.GetAxisInformation(4), DepthShowsSecondCoordinate(chart),
                                  *profile);
    if (auto * grid = dynamic_cast<CMyCustom3DGridSeries *>(palette)) {
        series.tag = profileId;
        return grid->LoadDataSet(*profile, conversion.IsActive() ? &conversion : nullptr);
    }
    series.tag = profileId;
    if (conversion.IsActive())
        return fillPalettePoints(*palette, *profile, profile->selectionXFirst(), profile->selectionXLast(),
                                 profile->selectionYFirst(), profile->selectionYLast(),
                                 [&](const DimValue & a, const DimValue & b, const DimValue & v, std::uint32_t k,
                                     std::uint32_t i) { AddXYZToSer(*palette, a, b, v, k, i, conversion); });
    return fillPalettePoints(*palette, *profile, profile->selectionXFirst(), profile->selectionXLast(),
                             profile->selectionYFirst(), profile->selectionYLast(),
                             [&](const DimValue & a, const DimValue & b, const DimValue & v, std::uint32_t k,
                                 std::uint32_t i) { AddXYZToSerRaw(*palette, a, b, v, k, i); });
}

bool DimDataManager::Fill3DSeries(ChartSeries & series, int fieldId, int chartIndex) {
    Dim4DOutp * field = data4D(fieldId);
    if (field == nullptr)
        return false;
    auto * palette = dynamic_cast<PaletteSeries *>(&series);
    if (palette == nullptr)
        throw chart_series_error("Wrong series type !");
    Dim3DOutp * slice = field->current3D();
    if (slice == nullptr || m_charts == nullptr || chartIndex < 0 || chartIndex >= int(m_charts->GetChartCount()))
        return false;
    series.tag = fieldId;
    ChartInfos & record = m_charts->GetChartInfos(chartIndex);
    const ChartModel & chart = *m_charts->GetChart(chartIndex);
    const XYZ_UnitConv conversion(record.GetAxisInformation(2), AxisShowsData(chart, 2), record.GetAxisInformation(0),
                                  AxisShowsData(chart, 0), record.GetAxisInformation(4), DepthShowsSecondCoordinate(chart),
                                  *field);
    const std::uint32_t xFirst = field->selectionXFirst(), xLast = field->selectionXLast();
    const std::uint32_t yFirst = field->selectionYFirst(), yLast = field->selectionYLast();
    if (auto * grid = dynamic_cast<CMyCustom3DGridSeries *>(palette)) {
        // the grid series loads the slice's selection: the field's own
        if (!slice->setSelection(xFirst, xLast, yFirst, yLast))
            return false;
        return grid->LoadDataSet(*slice, conversion.IsActive() ? &conversion : nullptr);
    }
    if (conversion.IsActive())
        return fillPalettePoints(*palette, *slice, xFirst, xLast, yFirst, yLast,
                                 [&](const DimValue & a, const DimValue & b, const DimValue & v, std::uint32_t k,
                                     std::uint32_t i) { AddXYZToSer(*palette, a, b, v, k, i, conversion); });
    return fillPalettePoints(*palette, *slice, xFirst, xLast, yFirst, yLast,
                             [&](const DimValue & a, const DimValue & b, const DimValue & v, std::uint32_t k,
                                 std::uint32_t i) { AddXYZToSerRaw(*palette, a, b, v, k, i); });
}

int DimDataManager::Dim3DTo3DSerie(int chartIndex, int profileId, const std::string & title, int seriesType) {
    if (m_charts == nullptr || m_charts->GetChartCount() == 0)
        return -1;
    ChartModel * chart = m_charts->GetChart(chartIndex);
    Dim3DOutp * profile = data3D(profileId);
    if (chart == nullptr || profile == nullptr)
        return -1;
    // node modes of a colour map: time coordinates are cell boundaries
    DimHeader header = profile->header();
    bool xNodes = true, zNodes = false;
    if (header.unitsFromParameters()) {
        xNodes = sameBaseAsSeconds(header.xUnit());
        zNodes = sameBaseAsSeconds(header.valueUnit());
    }
    std::unique_ptr<PaletteSeries> made = makePaletteSeries(seriesType, xNodes, zNodes, false);
    if (!made)
        return -1;      // refused before anything of the chart changed
    return showPaletteSeries(*this, *chart, std::move(made), *profile, title,
                             [&](ChartSeries & s) { return FillProfileSeries(s, profileId); });
}

int DimDataManager::Dim3DTo3DSerie(int chartIndex, int fieldId, int seriesType) {
    if (m_charts == nullptr || m_charts->GetChartCount() == 0)
        return -1;
    ChartModel * chart = m_charts->GetChart(chartIndex);
    Dim4DOutp * field = data4D(fieldId);
    if (chart == nullptr || field == nullptr)
        return -1;
    std::unique_ptr<PaletteSeries> made = makePaletteSeries(seriesType, false, false, true);
    if (!made)
        return -1;
    field->setTimeIndex(-1);
    return showPaletteSeries(*this, *chart, std::move(made), *field, field->name(),
                             [&](ChartSeries & s) { return Fill3DSeries(s, fieldId, chartIndex); });
}

bool DimDataManager::Refill3DSeries(ChartModel & chart, int fieldId) {
    if (data4D(fieldId) == nullptr || !IsDataInChart(data4D(fieldId), &chart))
        return false;
    try {
        const int chartIndex = m_charts->FindChart(&chart);
        for (ChartSeries * s : GetSeriesOfData(&chart, fieldId)) {
            auto * palette = dynamic_cast<PaletteSeries *>(s);
            if (palette == nullptr)
                continue;
            const PaletteLook look(*palette);
            palette->clear();
            if (!Fill3DSeries(*palette, fieldId, chartIndex))
                return false;
            look.applyTo(*palette);
        }
        // the views draw the new points: a refill that nothing else
        // redraws (Update all, live update) would leave the old picture
        chart.changed();
    }
    catch (std::exception &) {
        return false;
    }
    return true;
}

bool DimDataManager::RefillProfileSeries(ChartModel & chart, int profileId) {
    if (data3D(profileId) == nullptr || !IsDataInChart(data3D(profileId), &chart))
        return false;
    try {
        const std::vector<ChartSeries *> series = GetSeriesOfData(&chart, profileId);
        if (series.empty())
            return true;
        if (dynamic_cast<LineSeries *>(series.front()) != nullptr)
            return RecutProfileLine(chart, profileId, *series.front());
        auto * palette = dynamic_cast<PaletteSeries *>(series.front());
        if (palette == nullptr)
            return false;
        const PaletteLook look(*palette);
        palette->clear();
        if (!FillProfileSeries(*palette, profileId))
            return false;
        look.applyTo(*palette);
        chart.changed();        // the series repainted
        return true;
    }
    catch (std::exception &) {
        return false;
    }
}

bool DimDataManager::RecutProfileLine(ChartModel & chart, int profileId, ChartSeries & series) {
    const int c = FindConnection(profileId);
    const ChartSeriesConnection * link =
        c >= 0 ? m_connections[std::size_t(c)].GetSeriesConnection(&chart) : nullptr;
    const ChartSeriesWrapper * cut = link != nullptr ? link->GetWrapper(&series) : nullptr;
    if (dynamic_cast<LineSeries *>(&series) == nullptr || cut == nullptr || !cut->Linked())
        return false;
    // taken before the cut is made: making it adds and removes a data set
    int cutKind = cut->Kind();
    int cutIndex = int(cut->Value());
    // The line is cut where the chart shows it: the time point dialog keeps
    // the index it closed on in the series' Y value source (as copying and
    // the spreadsheet read it), while the link keeps the place the line was
    // first cut at. Cut at the link's place, the chart would go back to that
    // time point at every update. A text that names no place of the profile
    // (an update names the last index of the first coordinate, also for a
    // cut at a place of the second) leaves the link's place.
    int shownKind = 0;
    int shownIndex = 0;
    const Dim3DOutp * profile = data3D(profileId);
    if (profile != nullptr && ChartSeriesHelpers::StringToIntPair(series.yValueSource, shownKind, shownIndex)
        && shownKind == cutKind && shownIndex >= 0
        && std::uint32_t(shownIndex) < (cutKind == 1 ? profile->xCount() : profile->yCount())) {
        cutIndex = shownIndex;
    }
    series.clear();
    std::string error;
    return Create2DProfile(series, profileId, ChartIndexOf(chart), cutKind, cutIndex, error);
}

bool DimDataManager::Change3DSeriesData(int dataId, ChartSeries * series) {
    DimOutp * data = this->data(dataId);
    if (data == nullptr || series == nullptr)
        return false;
    auto * palette = dynamic_cast<PaletteSeries *>(series);
    if (palette == nullptr)
        return false;
    // a series that shows this data set already stays linked while it is
    // refilled, so that its axes keep their units and the values are
    // converted into them
    const DimOutp * shown = GetDataOfSeriesOnly(series);
    if (shown != nullptr && shown->id() != dataId)
        DisconnectSeries(series);
    const PaletteLook look(*palette);
    palette->clear();
    palette->tag = dataId;
    bool filled = false;
    if (data->outputType() == 2) {
        filled = FillProfileSeries(*palette, dataId);
    }
    else if (data->outputType() == 3 && m_charts != nullptr) {
        filled = Fill3DSeries(*palette, dataId, m_charts->FindChart(palette->parentChart()));
    }
    look.applyTo(*palette);
    if (filled) {
        data->setInChart(true);
        palette->xValueSource = data->name();
        palette->yValueSource = data->name();
        try {
            palette->title = ZBL::Path(data->name()).withoutExtension().filename().str();
        }
        catch (ZBL::Exception &) {
            palette->title = data->name();
        }
        Connect(dataId, palette->parentChart(), palette, 0, 0, 0);
    }
    else {
        palette->clear();
        if (GetDataOfSeriesOnly(series) != nullptr)
            DisconnectSeries(series);
    }
    return filled;   // a failed fill is reported, the series is left empty and unlinked
}
