#ifndef POST_PROCESSOR_CHART_WINDOW_LINECHARTGROUPING_H
#define POST_PROCESSOR_CHART_WINDOW_LINECHARTGROUPING_H

#include <functional>
#include <vector>

/*! How time series are spread over line charts: one chart per base unit
    of their values, and the legend and colours of such a chart. */
class LineChartGrouping {
public:
    /*! The unit id and base unit id of a data set's values; false when the
        data set does not exist. */
    typedef std::function<bool(int id, unsigned int & unitId, unsigned int & baseUnitId)> UnitLookup;

    /*! The groups of \a ids: ids without a data set dropped, the rest in
        stable order by unit id, largest first, and a new group wherever
        the base unit changes from one id to the next. */
    static std::vector<std::vector<int>> Groups(const std::vector<int> & ids, const UnitLookup & units);

    /*! Charts of 2 to 10 lines show their legend. */
    static bool LegendVisible(std::size_t lineCount) { return lineCount >= 2 && lineCount <= 10; }
    /*! Default colour index of line \a index of \a lineCount lines: the
        index, or 0 for every line of 50 or more. */
    static unsigned int ColourIndex(std::size_t index, std::size_t lineCount) {
        return lineCount >= 50 ? 0u : static_cast<unsigned int>(index);
    }
};

#endif // POST_PROCESSOR_CHART_WINDOW_LINECHARTGROUPING_H
