#ifndef POST_PROCESSOR_CHART_DATA_DATASHEETFACTORY_H
#define POST_PROCESSOR_CHART_DATA_DATASHEETFACTORY_H

class ApproxiOutp;
class ChartInfos;
class ChartWindowServices;
class DimDataManager;
class Dim2DOutp;
class TCutSelect3DDlg;

namespace PLATFORM { class ChartSeries; }

/*! Opens the sheets of the analysis tools on data sets, for the data
    dialogs, which sit below them. Each call shows its sheet modally and
    returns when it is closed; the sheet is gone then. The program's start
    installs the factory of the analysis tools; tests answer with a double. */
class DataSheetFactory {
public:
    /*! The kinds of change a sheet of a time series reports (or-ed). */
    enum ChangeKind {
        ckNone = 0,
        ckValues = 1,       ///< values or times changed
        ckName = 2,         ///< the data set's name changed
        ckUnits = 4         ///< a unit changed
    };

    virtual ~DataSheetFactory() = default;

    /*! The time-series sheet; the kinds of change made. */
    virtual int ShowTimeSeriesSheet(Dim2DOutp & series) = 0;
    /*! The approximation sheet; true when data were changed. */
    virtual bool ShowApproximationSheet(ApproxiOutp & approximation) = 0;
    /*! The profile sheet of profile \a profileId, with the chart window for
        its cuts; \a series the chart series showing it, whose values the
        sheet may then edit (none from the data dialogs), \a displayMode 0
        for a palette series, 1 or 2 for lines along rows or columns of
        which row or column \a cutIndex is shown; true when data were
        changed. */
    virtual bool ShowProfileSheet(DimDataManager & data, int profileId, ChartWindowServices * window,
                                  PLATFORM::ChartSeries * series, int cutIndex, int displayMode) = 0;
    /*! The field sheet of field \a fieldId, whose cuts go to \a cutList (the
        chart window's; null: the sheet makes no cuts); \a record the record
        of the chart showing it, whose series follow the sheet's time step,
        and \a series its palette series, whose values the sheet may then
        edit (both none from the data dialogs); true when data were
        changed. */
    virtual bool ShowFieldSheet(DimDataManager & data, int fieldId, ChartWindowServices * window,
                                TCutSelect3DDlg * cutList, ChartInfos * record, PLATFORM::ChartSeries * series) = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_DATASHEETFACTORY_H
