/*
 * Keeps the working state of a legend editor and writes it to one chart's legend. open() must come
 * first, because legend() dereferences the chart pointer it stores; it also takes two snapshots, a
 * text for comparison and a ChartLegend for Cancel. The handlers then mostly update a working
 * value and the live legend together and repaint. On OK, readControls() takes over the control
 * states before applyAll() writes them; on Cancel, restoreSaved() puts part of the legend back.
 * result() finally weighs the changed flag and the text snapshot.
 */
#include "post_processor/styling/LegendSettings.h"

#include <algorithm>
#include <sstream>

#include "platform/NumberText.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/SixteenColourGrid.h"

using namespace PLATFORM;

namespace {

/*! The legend as a chart file keeps it. */
std::string stored(const ChartLegend & legend) {
    // An otherwise default model carries the legend, so other settings of the edited chart cannot
    // influence the text that result() compares.
    ChartModel chart;
    chart.legend = legend;
    std::ostringstream out;
    ChartComponentRecord::Write(chart, out);
    return out.str();
}

// Decides which margin counts: horizMargin for a legend at the left or right, vertMargin for the
// others.
bool isHorizontal(LegendAlignment a) { return a == LegendAlignment::Left || a == LegendAlignment::Right; }

} // namespace

void LegendSettings::open(ChartModel & chart) {
    m_chart = &chart;
    const ChartLegend & l = chart.legend;
    // Taken before any handler can touch the legend, as result() measures later edits against this
    // text.
    m_opened = stored(l);
    m_saved = l;
    legendStyle = l.style;
    textStyle = l.textStyle;
    alignment = indexFromLegendAlignment(l.alignment);
    m_horizontal = isHorizontal(l.alignment);
    inverted = l.inverted;
    resizeChart = l.resizeChart;
    m_divideVisible = l.dividingLines.visible;
    checkBoxes = l.checkBoxes;
    fontSeriesColor = l.fontSeriesColor;
    customPosition = l.customPosition;
    customLeft = l.left;
    customTop = l.top;

    m_frameVisible = l.frame.visible;
    m_frameColour = l.frame.color;
    m_frameStyle = l.frame.style;
    // The working width follows the pen-style rule at once, so a frame stored as non-solid with
    // width 3 starts here as 1, or as 0 when its style is clear.
    m_frameWidth = widthFor(l.frame.style, l.frame.width);
    // Hidden dividing lines start from colour 0, solid, width 1 instead of their stored pen. The
    // legend's own pen stays as it is until an edit or applyAll() writes these values.
    if (m_divideVisible) {
        m_divideColour = l.dividingLines.color;
        m_divideStyle = l.dividingLines.style;
        m_divideWidth = widthFor(l.dividingLines.style, l.dividingLines.width);
    }
    else {
        m_divideColour = 0;
        m_divideStyle = psSolid;
        m_divideWidth = 1;
    }
    m_titleFrameColour = 0;
    m_shadowSize = l.shadowSize;
    // margin() chooses by m_horizontal, so this must come after that flag is set from the
    // alignment.
    marginValue = margin();
    topPos = l.topPos;
    firstValue = l.firstValue;
    colorBoxWidth = l.symbolWidth;
    m_transparency = l.transparency;
    m_which = wlFrame;
    m_changed = false;
}

// Solid is the one style that keeps a free width: solid with 3 gives 3, clear gives 0, and any
// other style gives 1 whatever was asked for.
int LegendSettings::widthFor(int style, int width) {
    if (style == psClear)
        return 0;
    return style == psSolid ? width : 1;
}

void LegendSettings::repaint() { m_chart->changed(); }

std::string LegendSettings::marginCaption() const {
    return m_horizontal ? "Horizontal Margin" : "Vertical Margin";
}

int LegendSettings::margin() const { return m_horizontal ? legend().horizMargin : legend().vertMargin; }

// The index goes to an alignment and back, so the kept index is the one of the alignment in
// effect. m_horizontal must change before margin() is read: leaving Left for an alignment that is
// not horizontal then returns vertMargin, not the old horizMargin.
int LegendSettings::alignmentChosen(int index) {
    const LegendAlignment a = legendAlignmentFromIndex(index);
    m_horizontal = isHorizontal(a);
    alignment = indexFromLegendAlignment(a);
    legend().alignment = a;
    marginValue = margin();
    repaint();
    return marginValue;
}

void LegendSettings::legendStyleChosen(int index) {
    legendStyle = legendStyleFromIndex(index);
    legend().style = legendStyle;
    repaint();
}

void LegendSettings::textStyleChosen(int index) {
    textStyle = legendTextStyleFromIndex(index);
    legend().textStyle = textStyle;
    repaint();
}

void LegendSettings::resizeChartChecked(bool on) {
    resizeChart = on;
    legend().resizeChart = on;
    repaint();
}

void LegendSettings::invertedChecked(bool on) {
    inverted = on;
    legend().inverted = on;
    repaint();
}

void LegendSettings::fontSeriesColorChecked(bool on) {
    fontSeriesColor = on;
    legend().fontSeriesColor = on;
    repaint();
}

void LegendSettings::dividingLinesChecked(bool on) {
    m_divideVisible = on;
    legend().dividingLines.visible = on;
    // Set by hand, so result() reports a change even when the box is switched on and off again.
    m_changed = true;
    repaint();
}

void LegendSettings::checkBoxesChecked(bool on) {
    checkBoxes = on;
    legend().checkBoxes = on;
    if (!on) {
        // series switched off by their boxes would stay hidden without a box
        for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*m_chart); ++i)
            ChartSeriesHelpers::GetDataSeries(*m_chart, i)->active = true;
    }
    repaint();
}

// While a custom position is on, the legend's resizeChart is forced to false and the box's state
// waits in the working value. With the box ticked, switching on gives legend false and working
// true; switching off writes true back to the legend.
bool LegendSettings::customPositionChecked(bool on, bool resizeBox) {
    customPosition = on;
    ChartLegend & l = legend();
    l.customPosition = on;
    if (on) {
        resizeChart = resizeBox;
        l.resizeChart = false;
        l.left = customLeft;
        l.top = customTop;
    }
    else {
        l.resizeChart = resizeChart;
        // The legend's own place replaces the working one, so that switching on again starts from
        // where the legend was last put.
        customLeft = l.left;
        customTop = l.top;
    }
    repaint();
    return on ? resizeBox : resizeChart;
}

void LegendSettings::marginChanged(int value) {
    marginValue = value;
    (m_horizontal ? legend().horizMargin : legend().vertMargin) = value;
    repaint();
}

void LegendSettings::topPosChanged(int value) {
    topPos = value;
    legend().topPos = value;
    repaint();
}

void LegendSettings::firstValueChanged(int value) {
    firstValue = value;
    legend().firstValue = value;
    repaint();
}

void LegendSettings::colorWidthChanged(int value) {
    colorBoxWidth = value;
    legend().symbolWidth = value;
    repaint();
}

void LegendSettings::customTopChanged(int value) {
    customTop = value;
    // With the custom position off, the number is just remembered; customPositionChecked(true) or
    // applyAll() can write it once the position is on.
    if (customPosition) {
        legend().top = value;
        repaint();
    }
}

void LegendSettings::customLeftChanged(int value) {
    customLeft = value;
    if (customPosition) {
        legend().left = value;
        repaint();
    }
}

void LegendSettings::shapeChosen(int index) {
    // Any index other than 0 counts as 1, including the -1 a group without a selection gives.
    legend().shapeStyle = index == 0 ? 0 : 1;
    repaint();
}

void LegendSettings::transparentChecked(bool on) {
    legend().transparent = on;
    repaint();
}

// The edit is always told to show the new number, since the track bar is the source here;
// transparencyTyped() resets the edit only when its text cannot stand.
LegendSettings::TransparencyView LegendSettings::transparencyTracked(int position) {
    TransparencyView v;
    m_transparency = std::clamp(position, 0, 100);
    legend().transparency = m_transparency;
    m_changed = true;
    v.editReset = true;
    v.editText = std::to_string(m_transparency);
    v.trackPosition = m_transparency;
    repaint();
    return v;
}

// Typing 150 stores 100 and asks the edit to show it; typing abc leaves the stored value and shows
// that again. Empty text returns early without a reset, so the user can clear the edit and type a
// new number.
LegendSettings::TransparencyView LegendSettings::transparencyTyped(const std::string & text) {
    TransparencyView v;
    v.trackPosition = m_transparency;
    if (text.empty())
        return v;
    int value = 0;
    if (!TryStrToInt(text, value)) {
        v.editReset = true;
        v.editText = std::to_string(m_transparency);
        return v;
    }
    const int limited = std::clamp(value, 0, 100);
    if (limited != value) {
        v.editReset = true;
        v.editText = std::to_string(limited);
    }
    v.trackPosition = limited;
    m_changed = true;
    // The legend is written and repainted only for a new value, while the changed flag above is
    // set for any accepted number, even the one already in force.
    if (limited != m_transparency) {
        m_transparency = limited;
        legend().transparency = limited;
        repaint();
    }
    return v;
}

void LegendSettings::continuousChecked(bool on) {
    legend().symbolContinuous = on;
    repaint();
}

void LegendSettings::symbolPositionChosen(int index) {
    legend().symbolPosition = index == 0 ? 0 : 1;
    repaint();
}

void LegendSettings::bevelChosen(int index) {
    legend().bevel = std::clamp(index, 0, 3);
    repaint();
}

// ---- the Lines sheet ----

ChartPen & LegendSettings::chosenPen() {
    // m_which is set by open() and lineChosen() to one of the three enum values, so the default
    // branch stands for the frame.
    switch (m_which) {
        case wlDividingLines: return legend().dividingLines;
        case wlTitle: return legend().title.frame;
        default: return legend().frame;
    }
}

// A hidden line still reports its style, width and colour, but with its controls disabled. The
// width spin also needs a solid style, because widthFor() dictates the width of the others.
LegendSettings::LineView LegendSettings::view(bool visible, int width, int style, TColor colour) const {
    LineView v;
    v.visible = visible;
    v.styleRow = indexFromPenStyle(style);
    v.colour = colour;
    v.controlsEnabled = visible;
    v.widthEnabled = visible && style == psSolid;
    v.width = style == psSolid ? width : widthFor(style, width);
    return v;
}

LegendSettings::LineView LegendSettings::frameView() const {
    return view(m_frameVisible, m_frameWidth, m_frameStyle, m_frameColour);
}

LegendSettings::LineView LegendSettings::lineChosen(int which) {
    // Any number other than the two named lines falls back to the frame, which keeps m_which valid
    // for chosenPen().
    m_which = which == wlDividingLines || which == wlTitle ? which : wlFrame;
    LineView v;
    switch (m_which) {
        case wlFrame: v = frameView(); break;
        case wlDividingLines: v = view(m_divideVisible, m_divideWidth, m_divideStyle, m_divideColour); break;
        default: {
            // the title's frame shows its own visibility, the colour last chosen for it
            const ChartPen & p = legend().title.frame;
            v = view(p.visible, p.width, p.style, m_titleFrameColour);
        }
    }
    // Merely choosing a line can alter the legend, as the width allowed by the style is written to
    // its pen. The working copy has to follow, or applyAll() would bring the former width back.
    // The changed flag is left alone here.
    chosenPen().width = v.width;
    if (m_which == wlFrame)
        m_frameWidth = v.width;
    else if (m_which == wlDividingLines)
        m_divideWidth = v.width;
    repaint();
    return v;
}

LegendSettings::LineView LegendSettings::lineStyleChosen(int row) {
    const int style = penStyleFromIndex(row);
    ChartPen & pen = chosenPen();
    // Frame and dividing lines have working copies of visibility and width; the title's frame has
    // none, so its pen is asked directly.
    const bool visible = m_which == wlFrame ? m_frameVisible : (m_which == wlDividingLines ? m_divideVisible : pen.visible);
    const int spin = m_which == wlFrame ? m_frameWidth : (m_which == wlDividingLines ? m_divideWidth : pen.width);
    // A solid line needs at least width 1: going from clear, where the width is 0, to solid gives
    // 1, while a solid width of 4 stays 4.
    LineView v = view(visible, style == psSolid ? std::max(1, spin) : spin, style, pen.color);
    pen.width = v.width;
    pen.style = style;
    if (m_which == wlFrame) {
        m_frameWidth = v.width;
        m_frameStyle = style;
    }
    else if (m_which == wlDividingLines) {
        m_divideWidth = v.width;
        m_divideStyle = style;
    }
    v.colour = m_which == wlTitle ? m_titleFrameColour : pen.color;
    m_changed = true;
    repaint();
    return v;
}

LegendSettings::LineView LegendSettings::lineWidthChanged(int width) {
    // The width decides the style here, the reverse of lineStyleChosen(): 0 makes the pen clear,
    // and going back up to 2 makes it solid again.
    const int style = width == 0 ? psClear : psSolid;
    ChartPen & pen = chosenPen();
    pen.width = width;
    pen.style = style;
    bool visible = pen.visible;
    if (m_which == wlFrame) {
        m_frameWidth = width;
        m_frameStyle = style;
        visible = m_frameVisible;
    }
    else if (m_which == wlDividingLines) {
        m_divideWidth = width;
        m_divideStyle = style;
        visible = m_divideVisible;
    }
    LineView v = view(visible, width, style, m_which == wlTitle ? m_titleFrameColour : pen.color);
    v.width = width;
    v.widthEnabled = visible;   // the spin stays usable: it made the style
    repaint();
    return v;
}

LegendSettings::LineView LegendSettings::lineVisibleChecked(bool on) {
    ChartPen & pen = chosenPen();
    pen.visible = on;
    int width = pen.width;
    int style = pen.style;
    TColor colour = pen.color;
    if (m_which == wlFrame) {
        m_frameVisible = on;
        width = m_frameWidth;
        style = m_frameStyle;
        colour = m_frameColour;
    }
    else if (m_which == wlDividingLines) {
        m_divideVisible = on;
        width = m_divideWidth;
        style = m_divideStyle;
        colour = m_divideColour;
    }
    else {
        colour = m_titleFrameColour;
    }
    // The view may correct the width for the style, so its result goes to both the pen and the
    // working copy below.
    LineView v = view(on, width, style, colour);
    pen.width = v.width;
    if (m_which == wlFrame)
        m_frameWidth = v.width;
    else if (m_which == wlDividingLines)
        m_divideWidth = v.width;
    m_changed = true;
    repaint();
    return v;
}

// The working copy must change with the pen, otherwise applyAll() would overwrite the frame's or
// dividing lines' new colour with the old one. The title's copy serves the Lines sheet alone,
// since applyAll() does not write that pen.
void LegendSettings::lineColourChosen(TColor colour) {
    chosenPen().color = colour;
    if (m_which == wlFrame)
        m_frameColour = colour;
    else if (m_which == wlDividingLines)
        m_divideColour = colour;
    else
        m_titleFrameColour = colour;
    m_changed = true;
    repaint();
}

int LegendSettings::gridIndexOf(TColor colour, bool & found) {
    found = false;
    int index = 0;
    for (int i = 0; i < SixteenColourGrid::CELLS; ++i)
        if (SixteenColourGrid::standardColours()[static_cast<std::size_t>(i)] == colour) {
            index = i;
            found = true;
        }
    // Index 0 is also a real cell, so found is what tells a match there from no match.
    return index;
}

// ---- closing ----

void LegendSettings::readControls(int legendStyleIndex, int textStyleIndex, int alignmentIndex, bool invertedBox,
                                  bool resizeBox, int marginSpin, int topPosSpin, int firstValueSpin,
                                  int colorWidthSpin) {
    // Raw indices pass through the same conversions as in the handlers, so the comparison below
    // sets like against like. It must run before the working values are overwritten. The spin
    // values do not raise the flag here.
    const int ls = legendStyleFromIndex(legendStyleIndex);
    const int ts = legendTextStyleFromIndex(textStyleIndex);
    const int al = indexFromLegendAlignment(legendAlignmentFromIndex(alignmentIndex));
    if (ls != legendStyle || ts != textStyle || al != alignment || invertedBox != inverted || resizeBox != resizeChart)
        m_changed = true;
    legendStyle = ls;
    textStyle = ts;
    alignment = al;
    inverted = invertedBox;
    resizeChart = resizeBox;
    marginValue = marginSpin;
    topPos = topPosSpin;
    firstValue = firstValueSpin;
    colorBoxWidth = colorWidthSpin;
}

void LegendSettings::applyAll(TColor background, TColor shadow, int titleAlignment,
                              const std::vector<std::string> & titleText) {
    // Shape, transparency, bevel, the symbol's position and continuity, and the title's frame are
    // absent because their handlers have already put them on the legend.
    ChartLegend & l = legend();
    l.style = legendStyle;
    l.textStyle = textStyle;
    l.alignment = legendAlignmentFromIndex(alignment);
    // Must follow the alignment just written, as it selects which margin receives marginValue
    // further down; the other margin keeps its value.
    m_horizontal = isHorizontal(l.alignment);
    l.inverted = inverted;
    l.resizeChart = resizeChart;    // a custom place keeps the legend over the plot anyway
    l.dividingLines.visible = m_divideVisible;
    l.dividingLines.color = m_divideColour;
    l.dividingLines.style = m_divideStyle;
    l.dividingLines.width = m_divideWidth;
    l.frame.color = m_frameColour;
    l.frame.width = m_frameWidth;
    l.frame.style = m_frameStyle;
    l.frame.visible = m_frameVisible;
    l.shadowSize = m_shadowSize;
    l.shadowColor = shadow;
    l.color = background;
    (m_horizontal ? l.horizMargin : l.vertMargin) = marginValue;
    l.topPos = topPos;
    l.firstValue = firstValue;
    l.symbolWidth = colorBoxWidth;
    l.checkBoxes = checkBoxes;
    l.fontSeriesColor = fontSeriesColor;
    l.customPosition = customPosition;
    // Without a custom position the legend keeps the left and top it has, and the working numbers
    // are dropped.
    if (customPosition) {
        l.left = customLeft;
        l.top = customTop;
    }
    l.title.alignment = std::clamp(titleAlignment, 0, 2);
    l.title.text = titleText;
    repaint();
}

// Fields are copied one by one because assigning m_saved whole would also undo pens and margins,
// which are meant to stay. The working values and m_horizontal keep their edited state, so open()
// has to run again before further editing.
void LegendSettings::restoreSaved() {
    ChartLegend & l = legend();
    l.style = m_saved.style;
    l.textStyle = m_saved.textStyle;
    l.alignment = m_saved.alignment;
    l.inverted = m_saved.inverted;
    l.resizeChart = m_saved.resizeChart;
    l.dividingLines.visible = m_saved.dividingLines.visible;
    l.checkBoxes = m_saved.checkBoxes;
    l.fontSeriesColor = m_saved.fontSeriesColor;
    l.customPosition = m_saved.customPosition;
    // The place is put back only if it was custom at opening; otherwise left and top stay as they
    // are now.
    if (m_saved.customPosition) {
        l.left = m_saved.left;
        l.top = m_saved.top;
    }
    repaint();
}

// The comparison catches edits that do not raise the flag, such as a frame width going from 1 to
// 2. It runs only when the flag is off, which spares writing the legend out again.
bool LegendSettings::result() const { return m_changed || stored(legend()) != m_opened; }
