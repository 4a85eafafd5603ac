/*
 * Converts coordinates and values from a data set's units into those of the chart axes. The
 * constructor copies the axis records and units, and settles which unit belongs to which axis by
 * whether the depth axis shows data. The DimValue overloads unwrap the number, run the double
 * versions and store the result only on success.
 */
#include "post_processor/chart_data/XYZ_UnitConv.h"

#include "base/Exception.h"
#include "post_processor/data/DimOutp.h"

XYZ_UnitConv::XYZ_UnitConv(const CAxisInformation & x, bool xHasData, const CAxisInformation & y, bool yHasData,
                           const CAxisInformation & z, bool zHasData, const DimOutp & data)
    : m_x(x), m_y(y), m_z(z), m_xHasData(xHasData), m_yHasData(yHasData), m_zHasData(zHasData),
      m_xUnit(data.header().xUnit()),
      m_firstUnit(zHasData ? data.header().zUnit() : data.header().valueUnit()),
      m_secondUnit(zHasData ? data.header().valueUnit() : data.header().zUnit()) {}

bool XYZ_UnitConv::Convert(const CAxisInformation & record, const ZBL::Unit & unit, double & number) {
    // Works on a copy, so an exception midway cannot leave a half-converted number.
    double converted = number;
    try {
        record.ConvertValue(unit, converted);
    }
    catch (std::exception &) {
        return false;
    }
    number = converted;
    return true;
}

bool XYZ_UnitConv::ConvertX(double & x) const {
    return m_xHasData && Convert(m_x, m_xUnit, x);
}

bool XYZ_UnitConv::ConvertZ(double & z) const {
    // the second coordinate: into the depth axis when it shows data, else
    // into the left axis
    if (m_zHasData)
        return Convert(m_z, m_secondUnit, z);
    if (m_yHasData)
        return Convert(m_y, m_firstUnit, z);
    return false;
}

bool XYZ_UnitConv::ConvertValue(double & value) const {
    return m_zHasData && m_yHasData && Convert(m_y, m_firstUnit, value);
}

template <typename F>
bool XYZ_UnitConv::ConvertDimValue(DimValue & v, F convert) {
    if (!v.isValid())
        return false;
    double number = v.value();
    if (!convert(number))
        return false;
    v.set(number);
    return true;
}

bool XYZ_UnitConv::ConvertX(DimValue & x) const {
    // The lambda's double argument selects the double overload, so this does not call itself.
    return ConvertDimValue(x, [this](double & n) { return ConvertX(n); });
}

bool XYZ_UnitConv::ConvertZ(DimValue & z) const {
    return ConvertDimValue(z, [this](double & n) { return ConvertZ(n); });
}
