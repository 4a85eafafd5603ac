#ifndef POST_PROCESSOR_CHART_MODEL_GRIDVALUECONVERSION_H
#define POST_PROCESSOR_CHART_MODEL_GRIDVALUECONVERSION_H

#include "post_processor/data/DimValue.h"

/*! What a grid series asks of the conversion of a profile's values into
    the units of the axes that show them: the first coordinate into the
    horizontal axis, the second into the axis of z, the values into the
    axis of the values. Each converts in place and reports whether it did. */
class GridValueConversion {
public:
    virtual ~GridValueConversion() = default;
    virtual bool ConvertX(DimValue & x) const = 0;
    virtual bool ConvertZ(DimValue & z) const = 0;
    virtual bool ConvertValue(double & value) const = 0;
};

#endif // POST_PROCESSOR_CHART_MODEL_GRIDVALUECONVERSION_H
