/*
 * Converts in place: each coordinate goes from its header unit, taken once at construction, to its
 * axis unit, and a coordinate whose axis shows no data stays untouched.
 */
#include "post_processor/chart_data/XY_UnitConv.h"

#include "post_processor/data/DimOutp.h"

XY_UnitConv::XY_UnitConv(const CAxisInformation & x, bool xHasData, const CAxisInformation & y, bool yHasData,
                         const DimOutp & data)
    : m_x(x), m_y(y), m_xHasData(xHasData), m_yHasData(yHasData), m_xUnit(data.header().xUnit()),
      m_yUnit(data.header().valueUnit()) {}

bool XY_UnitConv::Convert(double & x, double & y) const {
    if (m_xHasData)
        m_x.ConvertValue(m_xUnit, x);
    if (m_yHasData)
        m_y.ConvertValue(m_yUnit, y);
    return m_xHasData || m_yHasData;
}
