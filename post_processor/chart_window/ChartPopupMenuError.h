#ifndef POST_PROCESSOR_CHART_WINDOW_CHART_POPUP_MENU_ERROR_H
#define POST_PROCESSOR_CHART_WINDOW_CHART_POPUP_MENU_ERROR_H

#include <stdexcept>
#include <string>

/*! A popup command started from outside a popup menu. */
class ChartPopupMenuError : public std::logic_error {
public:
    explicit ChartPopupMenuError(const std::string & what) : std::logic_error(what) {}
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHART_POPUP_MENU_ERROR_H
