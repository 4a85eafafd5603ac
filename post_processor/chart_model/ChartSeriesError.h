#ifndef POST_PROCESSOR_CHART_MODEL_CHARTSERIESERROR_H
#define POST_PROCESSOR_CHART_MODEL_CHARTSERIESERROR_H

#include <stdexcept>
#include <string>

/*! A chart or series that cannot take what was asked of it (data of a
    kind an axis cannot show, an unknown series among the chart lines); the
    chart window catches it and shows its text. */
class ChartSeriesError : public std::logic_error {
public:
    explicit ChartSeriesError(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTSERIESERROR_H
