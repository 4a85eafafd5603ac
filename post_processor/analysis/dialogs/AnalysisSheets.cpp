#include "post_processor/analysis/dialogs/AnalysisSheets.h"

#include "post_processor/analysis/dialogs/TApproSheetForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsheetForm.h"

AnalysisSheets::AnalysisSheets(const SheetSeams & seams) : m_seams(seams) {}

int AnalysisSheets::ChangeKinds(const SeriesSheetModel::ChangeSet & changes) {
    int kinds = ckNone;
    for (SeriesEnums::TChangeSeriesKind kind : changes) {
        switch (kind) {
            case SeriesEnums::ckSheetValues:
            case SeriesEnums::ckSheetSelection:
                kinds |= ckValues;
                break;
            case SeriesEnums::ckSheetXTitle:
            case SeriesEnums::ckSheetYTitle:
            case SeriesEnums::ckSheetHeader:
                kinds |= ckUnits;
                break;
            default:
                break;
        }
    }
    return kinds;
}

int AnalysisSheets::ShowTimeSeriesSheet(Dim2DOutp & series) {
    TSpreadsheetForm sheet(nullptr, m_seams);
    return ChangeKinds(sheet.ShowData(&series));
}

bool AnalysisSheets::ShowApproximationSheet(ApproxiOutp & approximation) {
    TApproSheetForm sheet(nullptr, m_seams);
    return sheet.ShowData(&approximation);
}

bool AnalysisSheets::ShowProfileSheet(DimDataManager & data, int profileId, ChartWindowServices * window,
                                      PLATFORM::ChartSeries * series, int cutIndex, int displayMode) {
    TSpreadsh3DForm sheet(nullptr, m_seams, data);
    return sheet.ShowData(profileId, series, cutIndex, displayMode, window);
}

bool AnalysisSheets::ShowFieldSheet(DimDataManager & data, int fieldId, ChartWindowServices * window,
                                    TCutSelect3DDlg * cutList, ChartInfos * record, PLATFORM::ChartSeries * series) {
    TSpreadsh4DForm sheet(nullptr, m_seams, cutList, data);
    return sheet.ShowData(record, fieldId, window, series);
}
