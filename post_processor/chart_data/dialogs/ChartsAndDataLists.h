#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTSANDDATALISTS_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTSANDDATALISTS_H

#include <string>
#include <vector>

class DimDataManager;

/*! The two tables of the charts-and-data overview of a chart window: every
    data series of every chart, and every data set with the charts that show
    it and how it was made. Row 0 of each table holds the column titles.
    Widget-free. */
class ChartsAndDataLists {
public:
    typedef std::vector<std::vector<std::string>> Table;

    /*! Both tables of \a data's charts and data sets. \a complete becomes
        false (and the chart table stops there) when a data series has no
        data set: the bindings are broken and the overview is not shown. */
    static ChartsAndDataLists make(const DimDataManager & data);

    static std::vector<std::string> chartTitles();
    static std::vector<std::string> dataTitles();

    Table charts;
    Table dataSets;
    bool  complete = true;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CHARTSANDDATALISTS_H
