#ifndef POST_PROCESSOR_CHART_WINDOW_CHART3DFIELDERROR_H
#define POST_PROCESSOR_CHART_WINDOW_CHART3DFIELDERROR_H

#include <stdexcept>
#include <string>

/*! A field too big to be charted. */
class Chart3DFieldError : public std::logic_error {
public:
    explicit Chart3DFieldError(const std::string & what) : std::logic_error(what) {}
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHART3DFIELDERROR_H
