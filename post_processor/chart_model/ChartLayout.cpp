/*
 * Copies a chart's look into a layout and back onto a chart, and stores it as a versioned binary
 * record. ReadFrom and WriteTo pass over the depth axis and index 5, which have no chart axis
 * here, while Write and Read carry all six entries. Read builds a separate layout and swaps it in
 * at the end. The loops index the public lists without checks, so each must keep the length the
 * constructor gives it.
 */
#include "post_processor/chart_model/ChartLayout.h"

#include <stdexcept>
#include <utility>

#include "platform/gui/ChartModel.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

namespace {

const char * const INVALID = "This is not a valid Kurvex layout file";

/*! The chart's axis at a layout index; null for the depth axis and index 5. */
template <class Chart>
auto axisAt(Chart & chart, int index) -> decltype(&chart.axis(PLATFORM::AxisKind::Left)) {
    // The first four layout indexes are used directly as AxisKind values, so their order must
    // match that enumeration. The return type follows the chart's constness, which lets ReadFrom
    // and WriteTo share this function.
    return index < 4 ? &chart.axis(static_cast<PLATFORM::AxisKind>(index)) : nullptr;
}

void readInt(std::istream & stream, int & value) {
    std::int32_t v = 0;
    if (!readInt32(stream, v))
        throw std::logic_error(INVALID);
    value = v;
}

} // namespace

// The margins start as four entries of 2 each, not as the two values 4 and 2.
ChartLayout::ChartLayout() :
    axisTitleFonts(AXES), axisLabelFonts(AXES), gridPens(AXES), minorGridPens(AXES), labelSizes(AXES, 0),
    titleSizes(AXES, 0), margins(4, 2)
{
}

void ChartLayout::ReadFrom(const PLATFORM::ChartModel & chart) {
    for (int i = 0; i < AXES; ++i) {
        const PLATFORM::ChartAxis * axis = axisAt(chart, i);
        // Entries 4 and 5 keep what they held before, both here and when a layout is taken a
        // second time.
        if (axis == nullptr)
            continue;
        axisTitleFonts[i].ReadFrom(axis->titleFont);
        axisLabelFonts[i].ReadFrom(axis->labelFont);
        gridPens[i].ReadFrom(&axis->gridPen);
        minorGridPens[i].ReadFrom(&axis->minorGridPen);
        labelSizes[i] = axis->labelsSize;
        titleSizes[i] = axis->titleSize;
    }
    chartTitleFont.ReadFrom(chart.title.font);
    margins = { chart.marginLeft, chart.marginRight, chart.marginTop, chart.marginBottom };
    windowWidth = chart.windowWidth;
    windowHeight = chart.windowHeight;
    hasGridPens = true;
}

void ChartLayout::WriteTo(PLATFORM::ChartModel & chart) const {
    for (int i = 0; i < AXES; ++i) {
        PLATFORM::ChartAxis * axis = axisAt(chart, i);
        if (axis == nullptr)
            continue;
        axisTitleFonts[i].WriteTo(axis->titleFont);
        axisLabelFonts[i].WriteTo(axis->labelFont);
        // Layouts read from version 0 or 1 carry no pens; without this test their default pens
        // would replace those of the chart.
        if (hasGridPens) {
            gridPens[i].WriteTo(axis->gridPen);
            minorGridPens[i].WriteTo(axis->minorGridPen);
        }
        axis->labelsSize = labelSizes[i];
        axis->titleSize = titleSizes[i];
    }
    chartTitleFont.WriteTo(chart.title.font);
    chart.marginLeft = margins[0];
    chart.marginRight = margins[1];
    chart.marginTop = margins[2];
    chart.marginBottom = margins[3];
    chart.windowWidth = windowWidth;
    chart.windowHeight = windowHeight;
}

void ChartLayout::Write(std::ostream & stream) const {
    writeInt32(stream, 2);
    for (int i = 0; i < AXES; ++i) {
        axisTitleFonts[i].Write(stream);
        axisLabelFonts[i].Write(stream);
        gridPens[i].Write(stream);
        minorGridPens[i].Write(stream);
        writeInt32(stream, labelSizes[i]);
        writeInt32(stream, titleSizes[i]);
    }
    chartTitleFont.Write(stream);
    // The stream order is left, top, right, bottom, unlike the list. Margins 3 left, 5 right, 4
    // top and 6 bottom are held as 3, 5, 4, 6 and written as 3, 4, 5, 6. Read uses the same index
    // order to undo this.
    for (int m : { margins[0], margins[2], margins[1], margins[3] })
        writeInt32(stream, m);
    writeInt32(stream, windowWidth);
    writeInt32(stream, windowHeight);
}

void ChartLayout::Read(std::istream & stream) {
    int version = 0;
    readInt(stream, version);
    if (version < 0 || version > 2)
        throw std::logic_error(INVALID);
    // Into a fresh layout, so that a failure leaves this one as it was.
    ChartLayout read;
    for (int i = 0; i < AXES; ++i) {
        // A result of 0 from the font reader means that no font could be read, and is turned into
        // the same error as a short stream.
        if (read.axisTitleFonts[i].ReadVersioned(stream) == 0 || read.axisLabelFonts[i].ReadVersioned(stream) == 0)
            throw std::logic_error(INVALID);
        // Older records go straight from the fonts to the sizes. Reading pens there would take the
        // sizes for pen data and shift everything after them.
        if (version >= 2) {
            read.gridPens[i].Read(stream);
            read.minorGridPens[i].Read(stream);
        }
        readInt(stream, read.labelSizes[i]);
        readInt(stream, read.titleSizes[i]);
    }
    if (read.chartTitleFont.ReadVersioned(stream) == 0)
        throw std::logic_error(INVALID);
    for (int index : { 0, 2, 1, 3 })
        readInt(stream, read.margins[index]);
    readInt(stream, read.windowWidth);
    readInt(stream, read.windowHeight);
    read.hasGridPens = version >= 2;
    // Reached only when every field was read; a throw above discards the local layout instead.
    swap(read);
}

bool ChartLayout::operator==(const ChartLayout & o) const {
    // hasGridPens stays out, so a layout without stored pens equals one whose stored pens have the
    // default values, if the rest matches. ChartLayoutManager relies on this comparison in
    // FindLayoutName and Merge.
    return chartTitleFont == o.chartTitleFont && axisTitleFonts == o.axisTitleFonts &&
           axisLabelFonts == o.axisLabelFonts && gridPens == o.gridPens && minorGridPens == o.minorGridPens &&
           labelSizes == o.labelSizes && titleSizes == o.titleSizes && margins == o.margins &&
           windowWidth == o.windowWidth && windowHeight == o.windowHeight;
}

void ChartLayout::swap(ChartLayout & o) {
    chartTitleFont.swap(o.chartTitleFont);
    axisTitleFonts.swap(o.axisTitleFonts);
    axisLabelFonts.swap(o.axisLabelFonts);
    gridPens.swap(o.gridPens);
    minorGridPens.swap(o.minorGridPens);
    labelSizes.swap(o.labelSizes);
    titleSizes.swap(o.titleSizes);
    margins.swap(o.margins);
    std::swap(windowWidth, o.windowWidth);
    std::swap(windowHeight, o.windowHeight);
    // A new member must be added here too, or Read would lose its value together with the local
    // layout.
    std::swap(hasGridPens, o.hasGridPens);
}
