#ifndef POST_PROCESSOR_CHART_WINDOW_CHART_MAIN_MENU_ERROR_H
#define POST_PROCESSOR_CHART_WINDOW_CHART_MAIN_MENU_ERROR_H

#include <stdexcept>
#include <string>

/*! A main-menu command started from an item it does not know. */
class ChartMainMenuError : public std::logic_error {
public:
    explicit ChartMainMenuError(const std::string & what) : std::logic_error(what) {}
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHART_MAIN_MENU_ERROR_H
