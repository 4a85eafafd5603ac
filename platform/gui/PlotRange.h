#ifndef PLATFORM_GUI_PLOTRANGE_H
#define PLATFORM_GUI_PLOTRANGE_H

#include <qcustomplot.h>

namespace PLATFORM {

struct ChartAxis;

/*! The range a chart view gives the chart kit's axis for a model axis. */
class PlotRange {
public:
    /*! The greatest magnitude of an end of a range the kit draws: it keeps
        the range an axis had (refusing the new one without a word) where
        an end or the extent reaches 1e250, and where the extent is below
        1e-280. */
    static constexpr double LIMIT = 0.49e250;

    /*! The axis's ends, or, without extent, a unit range about the value
        (a decade on a logarithmic axis; a millionth of the value for a
        value above a million); then brought inside the ranges
        the kit draws: ends beyond LIMIT are cut to it (the values beyond
        are drawn at the plot's edge), an extent too small for the kit is
        widened about its middle. */
    static QCPRange of(const ChartAxis & axis);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_PLOTRANGE_H
