#ifndef POST_PROCESSOR_CHART_WINDOW_AXISLABELTEXT_H
#define POST_PROCESSOR_CHART_WINDOW_AXISLABELTEXT_H

#include <string>

class CNumberFormat;

/*! The text of an axis label of a chart window's chart. */
class AxisLabelText {
public:
    /*! On a logarithmic axis only the decades and the axis minimum are
        labelled (general format, precision 4, 2 digits), values at or
        below 0 read "0" and every other value gets an empty label; on a
        linear axis \a value is formatted with \a format. */
    static std::string Label(double value, bool logarithmic, double axisMinimum, const CNumberFormat & format);
};

#endif // POST_PROCESSOR_CHART_WINDOW_AXISLABELTEXT_H
