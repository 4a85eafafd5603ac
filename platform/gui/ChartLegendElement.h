#ifndef PLATFORM_GUI_CHARTLEGENDELEMENT_H
#define PLATFORM_GUI_CHARTLEGENDELEMENT_H

#include <qcustomplot.h>

#include "platform/gui/ChartModel.h"

namespace PLATFORM {

/*! The legend of a chart view with the chart's legend looks that
    QCustomPlot's legend lacks: a shadow of its shadow colour and size
    beneath it, a rectangle or rounded rectangle, a lowered or raised bevel
    (or the room of one), dividing lines between the items and a check box
    before each series listed (checked while the series is drawn). */
class ChartLegendElement : public QCPLegend {
public:
    ChartLegendElement();

    /*! Takes the looks of \a legend (the font, frame and fill are set by
        the view); sets the margins the bevel and check boxes need. */
    void setLooks(const ChartLegend & legend);
    const ChartLegend & looks() const { return m_looks; }

    /*! Width of the bevel's edge in pixels. */
    static const int BevelWidth = 2;
    /*! Side of a check box in pixels. */
    static const int CheckBoxSize = 10;
    /*! Radius of the corners of a rounded legend in pixels. */
    static const int CornerRadius = 8;

    /*! Where the check box of item \a index was last drawn (empty when
        none). */
    QRect checkBoxRect(int index) const;
    /*! The chart's index of the series item \a index lists; -1 for an item
        that lists no series. */
    int seriesOfItem(int index) const;
    /*! True when the series item \a index lists is drawn (its box checked). */
    bool itemChecked(int index) const;

    /*! The properties that tie a plottable to the chart's series it lists:
        the series' index and whether it is drawn. */
    static constexpr const char * SeriesIndexProperty = "chartSeriesIndex";
    static constexpr const char * SeriesActiveProperty = "chartSeriesActive";

protected:
    void draw(QCPPainter * painter) override;

private:
    ChartLegend m_looks;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTLEGENDELEMENT_H
