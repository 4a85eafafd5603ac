#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH3DFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH3DFORM_H

#include <memory>

#include "post_processor/analysis/dialogs/ProfileSheetForm.h"

class AnalysisSheets;
class ChartWindowServices;
class TCutSelectDlg;

/*! The sheet of a profile: header texts, the values over both coordinates
    (editable when opened for a chart series), the selection of both
    coordinates, copy and mean, and the cuts along a row or column, the
    max/min lines and the cut-line dialog, whose time series go to the
    sheet's own cut list. ShowData() is true when the chart should be
    redrawn. */
class TSpreadsh3DForm : public ProfileSheetForm {
    Q_OBJECT
public:
    TSpreadsh3DForm(QWidget * owner, const SheetSeams & seams, DimDataManager & data);
    ~TSpreadsh3DForm() override;

    /*! Shows profile \a id; \a series the chart series showing it (none
        from the data dialogs), \a displayMode 0 palette, 1 lines along
        rows, 2 along columns, \a cutIndex the row or column shown. False
        without showing for an id that is no profile. */
    bool ShowData(int id, PLATFORM::ChartSeries * series, int cutIndex, int displayMode,
                  ChartWindowServices * window);
    /*! The same without showing the form. */
    bool Prepare(int id, PLATFORM::ChartSeries * series, int cutIndex, int displayMode,
                 ChartWindowServices * window);

    void formShow() override;
    void CutSelectedRowItemClick();
    void SelectedColumnItemClick();
    void MaxMinLineItemClick();
    void CutDialogClick(int direction);
    void OkBtn1Click();
    void CancelBtn1Click();

    TCutSelectDlg & CutList() const { return *m_cutList; }

    QLabel *        CutLabel = nullptr;
    QMenu *         XCutItem = nullptr;
    QAction *       CutSelectedRowItem = nullptr;
    QAction *       XCutDialogItem = nullptr;
    QAction *       MaxMinLineItem = nullptr;
    QMenu *         YCutItem = nullptr;
    QAction *       SelectedColumnItem = nullptr;
    QAction *       YCutDialog = nullptr;

protected:
    bool ValuesEditable() const override;
    void WriteBack() override;
    PLATFORM::TColor CellColour(int col, int row, bool inGridSelection) const override;

private:
    std::unique_ptr<AnalysisSheets> m_sheets;   ///< the sheets of the listed cuts
    std::unique_ptr<TCutSelectDlg>  m_cutList;
    ChartWindowServices *           m_window = nullptr;
    int                             m_displayMode = 0;
    int                             m_cutIndex = 0;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH3DFORM_H
