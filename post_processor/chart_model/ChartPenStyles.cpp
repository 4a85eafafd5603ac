/*
 * Holds one pen record per axis pen and moves all six between a chart axis, a binary stream and
 * the settings. Two tables, one of names and one of pointers to axis members, share the order of
 * the Index enum, so the same loop over the entries serves each transfer.
 */
#include "post_processor/chart_model/ChartPenStyles.h"

#include "platform/gui/ChartModel.h"

namespace {

// A new entry needs the same position in the enum, in this table and in AXIS_PENS, or names and
// pens shift against each other.
const char * const NAMES[ChartPenStyles::COUNT] = { "MinorGrid", "MajorGrid", "AxisLine", "InnerTicks",
                                                    "OuterTicks", "MinorTicks" };

/*! The axis pen that belongs to an entry. */
PLATFORM::ChartPen PLATFORM::ChartAxis::* const AXIS_PENS[ChartPenStyles::COUNT] = {
    &PLATFORM::ChartAxis::minorGridPen, &PLATFORM::ChartAxis::gridPen, &PLATFORM::ChartAxis::axisPen,
    &PLATFORM::ChartAxis::ticksInnerPen, &PLATFORM::ChartAxis::ticksPen, &PLATFORM::ChartAxis::minorTicksPen
};

} // namespace

ChartPenStyles::ChartPenStyles() {
    using namespace PLATFORM;
    pens[MinorGrid] = PenStyleClass(false, false, clGray, 1, psDot, pmCopy);
    pens[MajorGrid] = PenStyleClass(true, false, clGray, 1, psDot, pmCopy);
    pens[AxisLine] = PenStyleClass(true, false, clBlack, 2, psSolid, pmCopy);
    pens[InnerTicks] = PenStyleClass(true, false, clGray, 1, psSolid, pmCopy);
    pens[OuterTicks] = PenStyleClass(true, false, clGray, 1, psSolid, pmCopy);
    pens[MinorTicks] = PenStyleClass(true, false, clGray, 1, psSolid, pmCopy);
}

// An index outside 0 to 5 gives an empty text instead of reading past the table.
const char * ChartPenStyles::name(int index) {
    return index >= 0 && index < COUNT ? NAMES[index] : "";
}

int ChartPenStyles::Write(std::ostream & stream) const {
    int bytes = 0;
    for (const PenStyleClass & pen : pens)
        bytes += pen.Write(stream);
    return bytes;
}

// The pens must be read in the order Write puts them out, as no index is stored between them.
int ChartPenStyles::Read(std::istream & stream) {
    int bytes = 0;
    for (PenStyleClass & pen : pens)
        bytes += pen.Read(stream);
    return bytes;
}

void ChartPenStyles::WriteRegistry(PLATFORM::IniFileView & ini) const {
    for (int i = 0; i < COUNT; ++i)
        pens[i].WriteRegistry(ini, m_section, NAMES[i]);
}

void ChartPenStyles::ReadRegistry(const PLATFORM::IniFileView & ini) {
    for (int i = 0; i < COUNT; ++i)
        pens[i].ReadRegistry(ini, m_section, NAMES[i]);
}

// For i = 1 the member pointer picks axis.gridPen, the pen of MajorGrid.
void ChartPenStyles::FromAxis(const PLATFORM::ChartAxis & axis) {
    for (int i = 0; i < COUNT; ++i)
        pens[i].ReadFrom(&(axis.*AXIS_PENS[i]));
}

void ChartPenStyles::ApplyToAxis(PLATFORM::ChartAxis & axis) const {
    for (int i = 0; i < COUNT; ++i)
        pens[i].WriteTo(axis.*AXIS_PENS[i]);
}
