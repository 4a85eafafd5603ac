#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECT3DDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECT3DDLG_H

#include <memory>

#include "post_processor/chart_data/dialogs/CutListForm.h"

class DataGrid;

namespace PLATFORM { class HintOverride; }

/*! "Cut Selection" of a chart window: the time series and profiles that
    the field sheet cut out of a field, listed by name and kind without
    modality, to be viewed in a sheet, saved, dropped or shown in new
    charts. While it exists, the hint of a row is its full name. */
class TCutSelect3DDlg : public CutListForm {
    Q_OBJECT
public:
    /*! \a data and \a sheets are not owned; \a sheets may be null. */
    TCutSelect3DDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs, DataSheetFactory * sheets = nullptr);
    ~TCutSelect3DDlg() override;

    /*! Appends \a id (also when it is listed already), selects its row and
        shows the list; \a window makes the charts. */
    void ShowWithData(int id, ChartWindowServices * window);
    /*! Lists \a id once, selects its row and brings the list to the front. */
    void AddData(int id);

    /*! The application's hint handling while the list exists. */
    const PLATFORM::HintOverride & hints() const { return *m_hints; }

    void SpreadBtnClick() override;
    void CreateChartBtnClick() override;
    void EraseBtnClick() override;
    void SaveAsBtnClick() override;

    DataGrid *    strngrd_data;

    /*! The room of the grid beside its name column (see m_fixedWidth). */
    int FixedWidth() const { return m_fixedWidth; }

protected:
    void resizeEvent(QResizeEvent * event) override;

private:
    void FillGrid();
    /*! The list position of the selected row; -1 for the head row. */
    int SelectedPosition() const;
    void SelectPosition(int position);
    /*! Column 0 takes the grid's width less the fixed width. */
    void FitNameColumn();

    std::unique_ptr<PLATFORM::HintOverride> m_hints;
    /*! The room of the grid beside column 0: column 1, the grid's frame on
        both sides, one grid line and 5 pixels; taken at construction. */
    int m_fixedWidth = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECT3DDLG_H
