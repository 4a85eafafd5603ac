#ifndef POST_PROCESSOR_CHART_MODEL_CHARTPENSTYLES_H
#define POST_PROCESSOR_CHART_MODEL_CHARTPENSTYLES_H

#include <istream>
#include <ostream>
#include <string>

#include "post_processor/chart_model/PenStyleClass.h"

namespace PLATFORM {
class IniFileView;
struct ChartAxis;
}

/*! The six axis pens a chart window gives to the axes of new charts, in
    the order minor grid, major grid, axis line, inner ticks, outer ticks,
    minor ticks. Stored as six 16-byte pen records (96 bytes) and in the
    settings section "ChartPenStyles". */
class ChartPenStyles {
public:
    enum Index { MinorGrid = 0, MajorGrid, AxisLine, InnerTicks, OuterTicks, MinorTicks, COUNT };

    ChartPenStyles();

    static const char * name(int index);

    int Write(std::ostream & stream) const;
    int Read(std::istream & stream);
    void WriteRegistry(PLATFORM::IniFileView & ini) const;
    void ReadRegistry(const PLATFORM::IniFileView & ini);

    /*! Every entry takes the values of its pen of \a axis. */
    void FromAxis(const PLATFORM::ChartAxis & axis);
    /*! Every pen of \a axis takes the values of its entry. */
    void ApplyToAxis(PLATFORM::ChartAxis & axis) const;

    const std::string & sectionName() const { return m_section; }

    PenStyleClass pens[COUNT];

private:
    std::string m_section = "ChartPenStyles";
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTPENSTYLES_H
