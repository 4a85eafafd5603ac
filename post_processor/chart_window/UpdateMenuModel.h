#ifndef POST_PROCESSOR_CHART_WINDOW_UPDATEMENUMODEL_H
#define POST_PROCESSOR_CHART_WINDOW_UPDATEMENUMODEL_H

#include <string>
#include <vector>

/*! The items of a chart's "Update Data" submenu: one per data series
    (caption the series' title, tag its index among the data series), then
    "Update all" (tag -1). An update command is enabled when needless
    updates are allowed or its update state is not 0 ("No Update
    necessary"); "Update all" when any series item is. */
class UpdateMenuModel {
public:
    struct Item {
        std::string caption;
        int         tag = -1;
        bool        enabled = false;
    };
    struct Series {
        std::string title;
        int         state = 0;
    };

    static const char * const UpdateAllCaption;

    static bool IsEnabled(int state, bool allowAll) { return allowAll || state != 0; }
    static std::vector<Item> Items(const std::vector<Series> & series, bool allowAll);
    /*! The indices of the series that "Update all" updates. */
    static std::vector<int> SeriesToUpdate(const std::vector<Series> & series, bool allowAll);
};

#endif // POST_PROCESSOR_CHART_WINDOW_UPDATEMENUMODEL_H
