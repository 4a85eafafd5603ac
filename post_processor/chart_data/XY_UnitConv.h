#ifndef POST_PROCESSOR_CHART_DATA_XY_UNITCONV_H
#define POST_PROCESSOR_CHART_DATA_XY_UNITCONV_H

#include "base/Unit.h"
#include "post_processor/chart_model/CAxisInformation.h"

class DimOutp;

/*! Converts the points of a line series (a time series or a profile cut)
    into the units of the two axes that show it. An axis record that shows
    no data yet takes the data's unit as it is: its numbers stay. */
class XY_UnitConv {
public:
    /*! Copies the records of the horizontal (\a x) and the vertical (\a y)
        axis; \a xHasData and \a yHasData tell whether data is shown on
        them. The units are the header units of \a data's first and second
        quantity. */
    XY_UnitConv(const CAxisInformation & x, bool xHasData, const CAxisInformation & y, bool yHasData,
                const DimOutp & data);

    bool IsActive() const { return m_xHasData || m_yHasData; }
    /*! Converts \a x and \a y into the units of the axes showing data; true
        when one was converted. Conversion errors (ZBL::Exception) pass. */
    bool Convert(double & x, double & y) const;

private:
    CAxisInformation    m_x;
    CAxisInformation    m_y;
    bool                m_xHasData;
    bool                m_yHasData;
    ZBL::Unit           m_xUnit;
    ZBL::Unit           m_yUnit;
};

#endif // POST_PROCESSOR_CHART_DATA_XY_UNITCONV_H
