#ifndef POST_PROCESSOR_CHART_DATA_XYZ_UNITCONV_H
#define POST_PROCESSOR_CHART_DATA_XYZ_UNITCONV_H

#include "base/Unit.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/GridValueConversion.h"

class DimOutp;

/*! Converts the points of a profile or field into the units of the axes
    of a colour-map or 3D chart: the first coordinate into the bottom axis;
    with data on the depth axis the second coordinate into it and the
    values into the left axis, else the second coordinate into the left
    axis and the values not at all (they are colours). A conversion that
    fails leaves its number as it was and answers false. */
class XYZ_UnitConv : public GridValueConversion {
public:
    /*! Copies the records of the bottom (\a x), left (\a y) and depth (\a z)
        axis; the flags tell whether data is shown on them. */
    XYZ_UnitConv(const CAxisInformation & x, bool xHasData, const CAxisInformation & y, bool yHasData,
                 const CAxisInformation & z, bool zHasData, const DimOutp & data);

    bool IsActive() const { return m_xHasData && m_yHasData; }

    bool ConvertX(double & x) const;
    bool ConvertZ(double & z) const;
    bool ConvertX(DimValue & x) const override;
    bool ConvertZ(DimValue & z) const override;
    bool ConvertValue(double & value) const override;

private:
    /*! Converts with \a record from \a unit; false when it throws. */
    static bool Convert(const CAxisInformation & record, const ZBL::Unit & unit, double & number);
    /*! Applies \a convert to a valid value. */
    template <typename F>
    static bool ConvertDimValue(DimValue & v, F convert);

    CAxisInformation    m_x;
    CAxisInformation    m_y;
    CAxisInformation    m_z;
    bool                m_xHasData;
    bool                m_yHasData;
    bool                m_zHasData;
    ZBL::Unit           m_xUnit;
    ZBL::Unit           m_firstUnit;    ///< values with depth data, else the second coordinate
    ZBL::Unit           m_secondUnit;   ///< the second coordinate with depth data, else values
};

#endif // POST_PROCESSOR_CHART_DATA_XYZ_UNITCONV_H
