#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTQUEUEERROR_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTQUEUEERROR_H

#include <stdexcept>
#include <string>

/*! A series that the change-data dialog was asked to change shows no data
    set ("Series not in Queue"). */
class ChartQueueError : public std::logic_error {
public:
    explicit ChartQueueError(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTQUEUEERROR_H
