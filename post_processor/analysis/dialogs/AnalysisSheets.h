#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISSHEETS_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISSHEETS_H

#include "post_processor/analysis/dialogs/GridSheetForm.h"
#include "post_processor/analysis/dialogs/SeriesSheetModel.h"
#include "post_processor/chart_data/DataSheetFactory.h"

/*! The data dialogs' sheets: the time-series, approximation, profile and
    field sheets, each shown modally through the seams' runner. The seams
    (runner, boxes, clipboard, file dialogs for the profile sheet's cut
    list) must all be given and outlive the factory. */
class AnalysisSheets : public DataSheetFactory {
public:
    explicit AnalysisSheets(const SheetSeams & seams);

    int ShowTimeSeriesSheet(Dim2DOutp & series) override;
    bool ShowApproximationSheet(ApproxiOutp & approximation) override;
    bool ShowProfileSheet(DimDataManager & data, int profileId, ChartWindowServices * window,
                          PLATFORM::ChartSeries * series, int cutIndex, int displayMode) override;
    bool ShowFieldSheet(DimDataManager & data, int fieldId, ChartWindowServices * window,
                        TCutSelect3DDlg * cutList, ChartInfos * record, PLATFORM::ChartSeries * series) override;

    /*! The time-series sheet's kinds of change as the data dialogs take
        them: values or selection → ckValues, titles and other header texts
        (from which the units are read again) → ckUnits. */
    static int ChangeKinds(const SeriesSheetModel::ChangeSet & changes);

private:
    SheetSeams m_seams;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISSHEETS_H
