/*
 * Edits the look of a chart's data series in place, for surface, contour, colour map and colour
 * grid charts. begin() finds the series, stores a snapshot in m_saved and prepares the palette;
 * the setters then write straight to the live series. Setters whose fields are in the snapshot
 * call restorable(), the others call kept(), and a new setter has to choose in the same way.
 * cancel() writes the snapshot back, so edits reported through kept() stay in the series.
 */
#include "post_processor/styling/Series3DStyle.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/SeriesEnums.h"
#include "post_processor/styling/ColorPaletteEditor.h"

using namespace PLATFORM;

// Starts from a fresh object, so pointers and failure flags from an earlier chart are gone.
// m_series is set only once every check has passed; after a false return the setters find it null
// and do nothing.
bool Series3DStyle::begin(ChartModel & chart) {
    *this = Series3DStyle();
    auto * series = dynamic_cast<PaletteSeries *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
    if (series == nullptr)
        return false;
    const int kind = ChartSeriesHelpers::GetChartKind(chart);
    switch (kind) {
    case SeriesEnums::stSurface:
        m_surface = dynamic_cast<SurfaceSeries *>(series);
        break;
    case SeriesEnums::stContour:
        m_contour = dynamic_cast<ContourSeries *>(series);
        break;
    case SeriesEnums::stColorMap:
        m_colorMap = dynamic_cast<CMyColorGrid *>(series);
        break;
    case SeriesEnums::stColorGrid:
        if (dynamic_cast<ColorGridSeries *>(series) == nullptr)
            return false;
        break;
    default:
        return false;
    }
    // A colour grid has no pointer of its own and was checked in the switch. For the other kinds,
    // three null pointers mean that the series is not of the class its chart kind calls for.
    if (kind != SeriesEnums::stColorGrid && m_surface == nullptr && m_contour == nullptr && m_colorMap == nullptr)
        return false;
    m_chart = &chart;
    m_kind = kind;
    m_series = series;

    // The snapshot must be taken before the palette is created or respread below, so that cancel()
    // undoes those steps too; a palette that was empty becomes empty again.
    Saved & s = m_saved;
    s.useColorRange = series->useColorRange;
    s.usePalette = series->usePalette;
    s.paletteSteps = series->paletteSteps;
    s.linesVisible = series->pen.visible;
    s.startColour = series->startColor();
    s.endColour = series->endColor();
    s.palette = series->palette;
    if (m_surface) {
        s.wireFrame = m_surface->wireFrame;
        // both set: the dot frame counts as off
        s.dotFrame = m_surface->dotFrame && !m_surface->wireFrame;
        s.smoothPalette = m_surface->smoothPalette;
        s.waterLines = m_surface->waterLinesVisible;
        s.sideWalls = sideWalls();
        s.timesZOrder = m_surface->timesZOrder;
    }
    if (m_contour) {
        s.numLevels = m_contour->numLevels;
        s.levels = m_contour->levels;
    }
    // a series that never had a palette gets the kit's default one to edit
    if (series->palette.empty() && series->paletteSteps > 0)
        series->createDefaultPalette(series->paletteSteps);
    // The range is read from the palette entries before distributePaletteValues() overwrites them.
    // None of this calls restorable(), so opening alone is not reported as an edit.
    openingRange(*series, m_paletteMin, m_paletteMax);
    distributePaletteValues(series->palette, m_paletteMin, m_paletteMax);
    applyLevelsFromPalette();
    return true;
}

// Each entry holds the upper end of its step, so the lower end of the first step has to be
// extrapolated. Entries 10, 20, 30 with three steps give 10 to 30 at first, then a minimum of 2 *
// 10 - 20 = 0.
void Series3DStyle::openingRange(const PaletteSeries & series, double & minimum, double & maximum) {
    const ColorPalette & p = series.palette;
    minimum = 0;
    maximum = 0;
    if (!p.empty()) {
        // Entries beyond paletteSteps are ignored. The lower limit of 1 keeps the unsigned
        // subtraction from wrapping when paletteSteps is 0 or negative.
        const std::size_t last = std::min(p.size(), static_cast<std::size_t>(std::max(series.paletteSteps, 1))) - 1;
        maximum = p[last].upToValue;
        minimum = p[0].upToValue;
    }
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // Reached with an empty palette, a single entry or equal end values; the range is then taken
    // from the series.
    if (minimum == maximum)
        series.listRange(1, false, minimum, maximum);
    if (p.size() > 1)
        minimum = 2 * minimum - p[1].upToValue; // one step below the first entry
}

// Blends each 8-bit channel separately: k = 0 gives the end colour and k = 35 the start colour. A
// channel going from 200 at the start to 100 at the end is 120 at k = 7.
TColor Series3DStyle::rangePreviewColour(TColor start, TColor end, int k) {
    const TColor s = colorToRGB(start), e = colorToRGB(end);
    TColor out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int cs = static_cast<int>((s >> shift) & 0xFF), ce = static_cast<int>((e >> shift) & 0xFF);
        const int v = static_cast<int>(ce + (k / 35.0) * (cs - ce));
        out |= static_cast<TColor>(v & 0xFF) << shift;
    }
    return out;
}

// Uses cells of 10 while enough whole ones fit: 100 by 50 holds 50 of them, so 50 steps get 10 and
// 51 steps get 5.
int Series3DStyle::previewCellSize(int width, int height, int steps) {
    return (width / 10) * (height / 10) >= steps ? 10 : 5;
}

int Series3DStyle::colouring() const {
    if (m_series == nullptr)
        return OneColour;
    // The colour range wins when both flags are set.
    if (m_series->useColorRange)
        return ColourRange;
    return m_series->usePalette ? Palette : OneColour;
}

void Series3DStyle::setColouring(int colouring) {
    if (m_series == nullptr)
        return;
    const bool range = colouring == ColourRange, palette = colouring == Palette;
    // Has to compare before the flags are overwritten. Choosing the current colouring again
    // reports no edit but still repaints.
    if (m_series->useColorRange != range || m_series->usePalette != palette)
        restorable();
    m_series->useColorRange = range;
    m_series->usePalette = palette;
    if (palette)
        applyLevelsFromPalette();
    repaint();
}

std::vector<TColor> Series3DStyle::listColours() const {
    std::vector<TColor> colours;
    if (m_series == nullptr)
        return colours;
    switch (colouring()) {
    case ColourRange:
        colours = {m_series->startColor(), m_series->endColor()};
        break;
    case Palette:
        for (const PaletteEntry & e : m_series->palette)
            colours.push_back(e.color);
        break;
    default:
        colours = {m_series->seriesColor};
    }
    return colours;
}

void Series3DStyle::setSeriesColour(TColor colour) {
    if (m_series == nullptr || m_series->seriesColor == colour)
        return;
    m_series->seriesColor = colour;
    kept();
    repaint();
}

// Items are numbered as in listColours(), 0 for the start and 1 for the end colour. Another item,
// or a colour already set, leaves without reporting an edit.
void Series3DStyle::setRangeColour(int item, TColor colour) {
    if (m_series == nullptr)
        return;
    if (item == 0 && m_series->startColor() != colour)
        m_series->setStartColor(colour);
    else if (item == 1 && m_series->endColor() != colour)
        m_series->setEndColor(colour);
    else
        return;
    restorable();
    repaint();
}

void Series3DStyle::valueRange(double & minimum, double & maximum) const {
    minimum = maximum = 0;
    if (m_series)
        m_series->listRange(1, false, minimum, maximum);
}

bool Series3DStyle::setPaletteMinimum(double value) {
    if (m_series == nullptr || value == m_paletteMin)
        return false;
    m_paletteMin = value;
    spreadPalette();
    return true;
}

bool Series3DStyle::setPaletteMaximum(double value) {
    if (m_series == nullptr || value == m_paletteMax)
        return false;
    m_paletteMax = value;
    spreadPalette();
    return true;
}

// Uses m_series without a test, so callers must have ruled out null first.
void Series3DStyle::spreadPalette() {
    distributePaletteValues(m_series->palette, m_paletteMin, m_paletteMax);
    restorable();
    repaint();
}

bool Series3DStyle::setPaletteSteps(int steps) {
    if (m_series == nullptr)
        return false;
    ColorPaletteEditor editor;
    // The editor is given the live series and the current range; when setSteps() refuses, nothing
    // is reported or repainted.
    editor.begin(*m_series, m_paletteMin, m_paletteMax);
    if (!editor.setSteps(steps))
        return false;
    restorable();
    repaint();
    // The new step count may now equal the number of contour levels, and only then do the levels
    // take over the palette's values.
    applyLevelsFromPalette();
    return true;
}

bool Series3DStyle::loadPalette(const ZBL::Path & path) {
    if (m_series == nullptr)
        return false;
    ColorPaletteEditor editor;
    editor.begin(*m_series, m_paletteMin, m_paletteMax);
    if (!editor.load(path))
        return false;
    restorable();
    repaint();
    return true;
}

// For palette changes made directly on the series, outside the setters here.
void Series3DStyle::paletteEdited() {
    restorable();
    repaint();
}

// Gives contour levels the palette's values one to one, which needs as many levels as palette
// steps: 10 levels with 12 steps are left alone. After an exception m_levelsFailure blocks further
// attempts until begin() resets it.
bool Series3DStyle::applyLevelsFromPalette() {
    if (m_contour == nullptr || m_levelsFailure || m_contour->numLevels != m_contour->paletteSteps)
        return false;
    try {
        // The list can lag behind numLevels, for instance after setLevels() without recreate, so
        // it is rebuilt before values are copied.
        if (static_cast<int>(m_contour->levels.size()) != m_contour->numLevels)
            m_contour->createAutoLevels();
        // The palette may hold a different number of entries than paletteSteps says, so the
        // shorter list sets the limit.
        const std::size_t n = std::min(m_contour->levels.size(), m_contour->palette.size());
        for (std::size_t i = 0; i < n; ++i)
            m_contour->levels[i].upToValue = m_contour->palette[i].upToValue;
    } catch (const std::exception &) {
        m_levelsFailure = true;
        return false;
    }
    repaint();
    return true;
}

void Series3DStyle::repaint() const {
    if (m_series == nullptr)
        return;
    // The qualified call runs PaletteSeries' own version, even if ContourSeries overrides it. It
    // stays ahead of the loop that asks valueColor() for each level.
    if (m_contour) {
        // the levels are drawn in their own colours: they follow the colouring
        m_contour->PaletteSeries::doBeforeDrawChart();
        for (ContourLevel & level : m_contour->levels)
            level.color = m_contour->valueColor(level.upToValue);
    }
    m_series->repaintChart();
}

// Fewer than two levels are refused. Without recreate only the number changes and the existing
// list of levels stays.
bool Series3DStyle::setLevels(int levels, bool recreate) {
    if (m_contour == nullptr || levels < 2 || levels == m_contour->numLevels)
        return false;
    m_contour->numLevels = levels;
    if (recreate) {
        // Automatic levels come first, then the palette's values replace them if the counts match:
        // 12 levels with a 12-step palette end up at the palette's values, otherwise the automatic
        // ones remain.
        m_contour->createAutoLevels();
        applyLevelsFromPalette();
    }
    restorable();
    repaint();
    return true;
}

// Wire frame wins when both flags are set; without a surface the view is NormalView.
int Series3DStyle::surfaceView() const {
    if (m_surface == nullptr || m_surface->wireFrame)
        return m_surface ? WireFrameView : NormalView;
    return m_surface->dotFrame ? DotFrameView : NormalView;
}

void Series3DStyle::setSurfaceView(int view) {
    if (m_surface == nullptr || view == surfaceView())
        return;
    // Both flags are written each time, so at most one is set afterwards, and any other view
    // clears both.
    m_surface->wireFrame = view == WireFrameView;
    m_surface->dotFrame = view == DotFrameView;
    restorable();
    repaint();
}

void Series3DStyle::setTimesZOrder(int factor) {
    if (m_surface == nullptr || m_surface->timesZOrder == factor)
        return;
    m_surface->timesZOrder = factor;
    restorable();
    repaint();
}

void Series3DStyle::setWaterLines(bool on) {
    if (m_surface == nullptr || m_surface->waterLinesVisible == on)
        return;
    m_surface->waterLinesVisible = on;
    restorable();
    repaint();
}

void Series3DStyle::setSmoothPalette(bool on) {
    if (m_surface == nullptr || m_surface->smoothPalette == on)
        return;
    m_surface->smoothPalette = on;
    restorable();
    repaint();
}

// There is no separate flag: any brush style except bsClear counts as walls shown.
bool Series3DStyle::sideWalls() const {
    return m_surface != nullptr && m_surface->sideBrush.style != bsClear;
}

void Series3DStyle::setSideWalls(bool on) {
    if (m_surface == nullptr || sideWalls() == on)
        return;
    m_surface->sideBrush.style = on ? bsSolid : bsClear;
    restorable();
    repaint();
}

void Series3DStyle::setLinesVisible(bool on) {
    if (m_series == nullptr || m_series->pen.visible == on)
        return;
    m_series->pen.visible = on;
    restorable();
    repaint();
}

// m_colorMap is set only for colour map charts, so this and the next two setters do nothing for
// other kinds.
void Series3DStyle::setTransparent(bool on) {
    if (m_colorMap && m_colorMap->Transparent() != on) {
        m_colorMap->SetTransparent(on);
        kept();
    }
}

void Series3DStyle::setInterpolate(bool on) {
    if (m_colorMap && m_colorMap->Interpolate() != on) {
        m_colorMap->SetInterpolate(on);
        kept();
    }
}

void Series3DStyle::setAdaptiveBitmap(bool on) {
    if (m_colorMap && m_colorMap->GetAdaptiveBitmap() != on) {
        m_colorMap->SetAdaptiveBitmap(on);
        kept();
    }
}

void Series3DStyle::setContourFilled(bool on) {
    if (m_contour == nullptr || m_contour->filled == on)
        return;
    // The flag and the brush style are changed together so that they agree.
    m_contour->filled = on;
    m_contour->brush.style = on ? bsSolid : bsClear;
    kept();
    repaint();
}

void Series3DStyle::setContourSmoothing(bool on) {
    if (m_contour == nullptr)
        return;
    // The smoothing settings are optional and created the first time smoothing is switched on.
    // Switching off when there are none ends at the next test.
    if (on && !m_contour->smoothing)
        m_contour->smoothing.emplace();
    if (!m_contour->smoothing || m_contour->smoothing->active == on)
        return;
    m_contour->smoothing->active = on;
    kept();
    repaint();
}

// Takes effect only while smoothing exists and is active.
void Series3DStyle::setSmoothingInterpolation(bool on) {
    if (m_contour == nullptr || !m_contour->smoothing || !m_contour->smoothing->active
        || m_contour->smoothing->interpolate == on)
        return;
    m_contour->smoothing->interpolate = on;
    kept();
    repaint();
}

// m_marksFailure turns all four marks setters into no-ops.
void Series3DStyle::setMarksVisible(bool on) {
    if (m_contour == nullptr || m_marksFailure || m_contour->levelMarksVisible == on)
        return;
    m_contour->levelMarksVisible = on;
    kept();
    repaint();
}

void Series3DStyle::setMarksDensity(int density) {
    if (m_contour == nullptr || m_marksFailure || m_contour->levelMarks.density == density)
        return;
    m_contour->levelMarks.density = density;
    kept();
    repaint();
}

void Series3DStyle::setMarksMargin(int margin) {
    if (m_contour == nullptr || m_marksFailure || m_contour->levelMarks.margin == margin)
        return;
    m_contour->levelMarks.margin = margin;
    kept();
    repaint();
}

void Series3DStyle::setMarksAtSegments(bool on) {
    if (m_contour == nullptr || m_marksFailure || m_contour->levelMarks.atSegments == on)
        return;
    m_contour->levelMarks.atSegments = on;
    kept();
    repaint();
}

// For changes made directly on the pen. The snapshot holds only the pen's visibility, so the edit
// is reported through kept().
void Series3DStyle::penEdited() {
    if (m_series == nullptr)
        return;
    kept();
    repaint();
}

void Series3DStyle::cancel() {
    if (m_series == nullptr)
        return;
    const Saved & s = m_saved;
    if (m_surface) {
        m_surface->timesZOrder = s.timesZOrder;
        m_surface->wireFrame = s.wireFrame;
        m_surface->dotFrame = s.dotFrame;
        m_surface->smoothPalette = s.smoothPalette;
        m_surface->sideBrush.style = s.sideWalls ? bsSolid : bsClear;
        m_surface->waterLinesVisible = s.waterLines;
    }
    m_series->pen.visible = s.linesVisible;
    m_series->useColorRange = s.useColorRange;
    m_series->usePalette = s.usePalette;
    m_series->setStartColor(s.startColour);
    m_series->setEndColor(s.endColour);
    m_series->paletteSteps = s.paletteSteps;
    if (m_contour) {
        m_contour->numLevels = s.numLevels;
        m_contour->levels = s.levels;
    }
    m_series->palette = s.palette;
    // Edits outside the snapshot are still in the series, so they go on counting as changes.
    m_changed = m_keptChange;
    // Calls the series directly because repaint() would recompute the colours of the contour
    // levels just restored.
    m_series->repaintChart();
}
