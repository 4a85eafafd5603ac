/*
 * Sorts out which series of a chart are data and which are chart lines, and gives new series their
 * default look. Look-ups of data series skip the series marked with LineTag, so their indices
 * differ from positions in the chart. The Init functions that take a mode leave at once for
 * lmUnchanged; those for surfaces, contours and grids set palette, title and colours in the
 * initial look and then apply settings common to the remaining modes. They also change the chart
 * itself, such as its 3D view, its legend or the direction of its left axis.
 */
#include "post_processor/chart_model/ChartSeriesHelpers.h"

#include <cctype>
#include <stdexcept>

#include "platform/NumberText.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/GuiTools.h"

using namespace PLATFORM;
using SeriesEnums::TSeriesType;

const char * const ChartSeriesHelpers::LineTag = "Line";

namespace {

/*! The mouse cursor over new series. */
const int SeriesCursor = 2020;

/*! The steps every look of a palette series starts with in mode 1. */
void initialPaletteLook(PaletteSeries & series) {
    series.cursor = SeriesCursor;
    // The step count and the palette size must agree, since InitContourSeries takes its number of
    // levels from paletteSteps.
    series.paletteSteps = 20;
    series.createDefaultPalette(20);
}

void redRangeToBlue(PaletteSeries & series) {
    series.useColorRange = true;
    series.setStartColor(clRed);
    series.setEndColor(clBlue);
    series.usePalette = false;
}

/*! Start and end colour set to themselves: the range is taken up anew. */
void renewRange(PaletteSeries & series) {
    series.setStartColor(series.startColor());
    series.setEndColor(series.endColor());
}

void flatPen(ChartPen & pen, bool visible) {
    pen.visible = visible;
    pen.style = psSolid;
    pen.width = 1;
}

} // namespace

// The first matching class decides. CMyColorGrid is tested before ColorGridSeries, so a series
// that is both counts as a colour map. A null pointer fails every cast and gives stUnknown.
TSeriesType ChartSeriesHelpers::GetSeriesKind(const ChartSeries * series) {
    if (dynamic_cast<const LineSeries *>(series))
        return SeriesEnums::stLine;
    if (dynamic_cast<const ContourSeries *>(series))
        return SeriesEnums::stContour;
    if (dynamic_cast<const SurfaceSeries *>(series))
        return SeriesEnums::stSurface;
    if (dynamic_cast<const CMyColorGrid *>(series))
        return SeriesEnums::stColorMap;
    if (dynamic_cast<const ColorGridSeries *>(series))
        return SeriesEnums::stColorGrid;
    return SeriesEnums::stUnknown;
}

std::string ChartSeriesHelpers::GetSeriesKindName(int kind) {
    static const char * const names[] = {"Unknown", "Line", "Surface", "Contour", "ColorGrid", "OldColorGrid"};
    return (kind >= 0 && kind <= 5) ? names[kind] : "Unknown";
}

TSeriesType ChartSeriesHelpers::GetChartKind(const ChartModel & chart) {
    const ChartSeries * first = GetDataSeries(chart, 0);
    return first ? GetSeriesKind(first) : SeriesEnums::stUnknown;
}

bool ChartSeriesHelpers::IsLineSeries(const ChartSeries & series) {
    return series.yValueSource == LineTag;
}

std::size_t ChartSeriesHelpers::GetDataSeriesCount(const ChartModel & chart) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (!IsLineSeries(chart.series(i)))
            ++n;
    return n;
}

// Counts data series in n while k runs over all series. With the series line, data, line, data, i
// = 1 returns the one at position 3.
const ChartSeries * ChartSeriesHelpers::GetDataSeries(const ChartModel & chart, std::size_t i) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < chart.seriesCount(); ++k) {
        if (IsLineSeries(chart.series(k)))
            continue;
        if (n == i)
            return &chart.series(k);
        ++n;
    }
    return nullptr;
}

ChartSeries * ChartSeriesHelpers::GetDataSeries(ChartModel & chart, std::size_t i) {
    // Casting const away is sound here because the caller passed a chart it may change.
    return const_cast<ChartSeries *>(GetDataSeries(static_cast<const ChartModel &>(chart), i));
}

// The result counts data series only, so it fits GetDataSeries but not chart.series() once a chart
// line comes before the match.
int ChartSeriesHelpers::FindDataSeriesByTag(const ChartModel & chart, std::intptr_t id) {
    int n = 0;
    for (std::size_t k = 0; k < chart.seriesCount(); ++k) {
        const ChartSeries & s = chart.series(k);
        if (IsLineSeries(s))
            continue;
        if (s.tag == id)
            return n;
        ++n;
    }
    return -1;
}

// Chart lines count here, unlike in FindDataSeriesByTag; the two kinds of index must not be mixed.
int ChartSeriesHelpers::FindSeriesIndex(const ChartModel & chart, const ChartSeries * series) {
    return chart.indexOf(series);
}

// All bitmaps are marked stale before changed() is called, so that the redraw does not show an old
// picture.
void ChartSeriesHelpers::RefreshColorMapBitmaps(ChartModel & chart) {
    for (std::size_t k = 0; k < chart.seriesCount(); ++k)
        if (auto * map = dynamic_cast<CMyColorGrid *>(&chart.series(k)))
            map->InvalidateBitmap();
    chart.changed();
}

std::string ChartSeriesHelpers::IntPairToString(int a, int b) {
    return std::to_string(a) + " " + std::to_string(b);
}

// Reverses IntPairToString: "12 7" gives a = 12 and b = 7. When the first word is no integer the
// second is not tried, and b keeps its value.
bool ChartSeriesHelpers::StringToIntPair(const std::string & text, int & a, int & b) {
    std::string rest = text;
    const std::string word = splitFirstWord(rest);
    if (word.empty() || rest.empty())
        return false;
    return PLATFORM::TryStrToInt(word, a) && PLATFORM::TryStrToInt(rest, b);
}

// The second word is only checked and then dropped: "Head at Well-3 (m)" gives first "Head" and
// rest "Well3m". On false, first has already been overwritten while rest is untouched.
bool ChartSeriesHelpers::SplitTitleWords(const std::string & text, std::string & first, std::string & rest) {
    std::string remainder = text;
    first = splitFirstWord(remainder);
    const std::string second = splitFirstWord(remainder);
    if (first.empty() || second.empty() || remainder.empty())
        return false;
    rest.clear();
    for (char c : remainder)
        if (std::isalnum(static_cast<unsigned char>(c)))
            rest += c;
    return true;
}

// The operation is chosen before any loop starts, so an unknown one throws even for an empty list.
void ChartSeriesHelpers::ChangeDataInValueList(std::vector<double> & values, int operation, double operand) {
    switch (operation) {
    case 1: for (double & v : values) v += operand; break;
    case 2: for (double & v : values) v -= operand; break;
    case 3: for (double & v : values) v *= operand; break;
    case 4: for (double & v : values) v /= operand; break;
    default:
        throw std::logic_error("Unknown Operator ZBL::UnitListManager::UnitOperations in ChangeDataInValueList");
    }
}

void ChartSeriesHelpers::InitLineSeries(LineSeries & series, TColor color, int mode) {
    if (mode == lmUnchanged)
        return;
    series.cursor = SeriesCursor;
    series.seriesColor = color;
    series.pen.visible = true;
    series.pen.width = 1;
    series.pen.color = clDefault;
    series.pen.style = psSolid;
    series.pen.smallDots = false;
    series.xOrder = ValueOrder::None;
}

// The pointers stay hidden but get a complete look, so making them visible later is enough to show
// red circles with a black frame.
void ChartSeriesHelpers::InitSeriesPointer(SeriesPointer & pointer) {
    pointer.brushColor = clRed;
    pointer.frame.color = clBlack;
    pointer.frame.style = psSolid;
    pointer.frame.width = 1;
    pointer.visible = false;
    pointer.style = PointerStyle::Circle;
    pointer.size = 4;
}

void ChartSeriesHelpers::InitAddedLine(ChartModel & chart, LineSeries & series, std::size_t index) {
    InitLineSeries(series, seriesColor(index < 50 ? static_cast<unsigned int>(index) : 0u), lmInitial);
    // Only the second line switches the legend on; adding a third does not bring back a legend
    // hidden in between.
    InitSeriesPointer(series.pointer);
    if (index == 1)
        chart.legend.visible = true;
}

// Modes other than lmInitial keep title, palette and legend, and reset only the pen's visibility,
// the wire frame, the side lines, the 3D view and two axes.
void ChartSeriesHelpers::InitSurfaceSeries(ChartModel & chart, SurfaceSeries & series, const std::string & title,
                                           int mode) {
    if (mode == lmUnchanged)
        return;
    if (mode == lmInitial) {
        initialPaletteLook(series);
        series.title = title;
        series.useColorRange = false;
        series.seriesColor = clWhite;
        series.setStartColor(clRed);
        series.setEndColor(clBlue);
        series.usePalette = false;
        series.irregularGrid = true;
        chart.legend.resizeChart = true;
        chart.legend.topPos = 10;
        chart.legend.style = 2; // the value steps of the palette
        series.colorEachPoint = false;
        series.pen.style = psSolid;
        series.pen.width = 1;
    }
    series.pen.visible = true;
    series.wireFrame = false;
    flatPen(series.sideLines, false);
    series.sideLines.color = clBlack;
    renewRange(series);
    chart.view3D.view3D = true;
    chart.view3D.chart3DPercent = 75;
    chart.view3D.orthogonal = true;
    chart.axis(AxisKind::Depth).visible = true;
    chart.axis(AxisKind::Left).inverted = false;
}

// The initial look colours by a red-to-blue range, the isopleth look by the palette. Any other
// mode but lmUnchanged leaves the series alone and only adjusts the chart.
void ChartSeriesHelpers::InitContourSeries(ChartModel & chart, ContourSeries & series, const std::string & title,
                                           int mode, bool inverted) {
    if (mode == lmUnchanged)
        return;
    if (mode == lmInitial || mode == lmIsopleth) {
        initialPaletteLook(series);
        if (mode == lmIsopleth) {
            series.useColorRange = false;
            series.usePalette = true;
        }
        else {
            redRangeToBlue(series);
        }
        series.irregularGrid = true;
        series.colorEachPoint = false;
        flatPen(series.pen, true);
        series.title = title;
        // The level count must be set before the levels are created; with the 20 steps set above
        // it is 20.
        series.numLevels = series.paletteSteps;
        series.createAutoLevels();
        // The automatic level values are replaced by the palette's upper bounds, so that contour
        // levels and colour steps meet at the same values. The loop stops at the shorter of the
        // two lists.
        for (std::size_t i = 0; i < series.levels.size() && i < series.palette.size(); ++i)
            series.levels[i].upToValue = series.palette[i].upToValue;
        series.levelMarksVisible = false;
        renewRange(series);
    }
    chart.view3D.view3D = false;
    // False does not turn the axis back: one already inverted stays so. InitSurfaceSeries, in
    // contrast, resets it.
    if (inverted)
        chart.axis(AxisKind::Left).inverted = true;
    chart.changed();
}

void ChartSeriesHelpers::InitColorMapSeries(ChartModel & chart, CMyColorGrid & series, const std::string & title,
                                            int mode, const ZBL::Unit & unit, bool inverted, bool ask,
                                            PaletteChooser * chooser) {
    if (mode == lmUnchanged)
        return;
    // A series that does not use a palette goes through the choice in other modes as well. One
    // that fell back to the colour range is therefore offered a palette again at the next call.
    if (mode == lmInitial || !series.usePalette) {
        series.cursor = SeriesCursor;
        ColorPalettenList list("PaletteNames");
        ColorPalette palette;
        bool chosen = false;
        // Without a loaded list the chooser is not shown either, and the series gets the colour
        // range.
        if (list.IsLoaded()) {
            const std::string name = list.PaletteNameForUnit(unit);
            // With ask set, the unit's palette is not taken directly but only handed to the
            // chooser as the preselection. Without ask, the chooser appears only when the list has
            // no palette of that name.
            if (!ask && list.GetPalette(name, palette))
                chosen = true;
            else if (chooser && chooser->Choose(list, palette, name) == 1)
                chosen = true;
        }
        if (chosen) {
            series.useColorRange = false;
            series.usePalette = true;
            // The steps follow the palette taken, so one with 12 entries gives 12 steps.
            series.paletteSteps = static_cast<int>(palette.size());
            copyPalette(palette, series.palette, 0);
        }
        else {
            redRangeToBlue(series);
        }
        // Title and grid settings belong to the first look only, so a later palette choice keeps a
        // changed title.
        if (mode == lmInitial) {
            series.SetIrregularGrid(true);
            series.colorEachPoint = false;
            series.title = title;
        }
    }
    flatPen(series.pen, false);
    renewRange(series);
    chart.legend.visible = true;
    chart.legend.customPosition = false;
    chart.legend.alignment = LegendAlignment::Bottom;
    // below the plot, which gives way to it, not over the map
    chart.legend.resizeChart = true;
    series.SetInterpolate(true);
    series.SetAdaptiveBitmap(true);
    if (inverted)
        chart.axis(AxisKind::Left).inverted = true;
    chart.view3D.view3D = false;
}

// Palette, colour range and title are set only in the initial look; other modes but lmUnchanged
// hide the pen, renew the range and switch to the flat view.
void ChartSeriesHelpers::InitColorGridSeries(ChartModel & chart, ColorGridSeries & series, const std::string & title,
                                             int mode, bool inverted) {
    if (mode == lmUnchanged)
        return;
    if (mode == lmInitial) {
        initialPaletteLook(series);
        redRangeToBlue(series);
        series.irregularGrid = true;
        series.colorEachPoint = false;
        series.title = title;
    }
    flatPen(series.pen, false);
    renewRange(series);
    if (inverted)
        chart.axis(AxisKind::Left).inverted = true;
    chart.view3D.view3D = false;
}

// The index counts all series of the chart, chart lines included.
ContourSeries * ChartSeriesHelpers::ChangeSurfaceToContour(ChartModel & chart, std::size_t index, int levels) {
    if (index >= chart.seriesCount())
        return nullptr;
    auto * surface = dynamic_cast<SurfaceSeries *>(&chart.series(index));
    if (!surface)
        return nullptr;
    // The colours are copied out first, because changing the type puts a different series object
    // in this place and the surface pointer must not be used afterwards.
    ColorPalette colors;
    copyPalette(surface->palette, colors, 0);
    auto * contour = dynamic_cast<ContourSeries *>(chart.changeSeriesType(index, ContourSeries::ClassName));
    if (!contour)
        return nullptr;
    contour->pen.visible = true;
    contour->numLevels = levels;
    contour->setStartColor(contour->startColor());
    // The saved colours go in last, so that none of the settings above can replace them.
    copyPalette(colors, contour->palette, 0);
    return contour;
}
