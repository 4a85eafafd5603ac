#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H

#include "post_processor/chart_data/dialogs/CutListForm.h"

class QListWidget;

/*! "Cut Selection" of the profile sheet: the time series it cut out of a
    profile, to be viewed in a sheet, saved, dropped or shown together in a
    new line chart. */
class TCutSelectDlg : public CutListForm {
    Q_OBJECT
public:
    /*! \a data and \a sheets are not owned; \a sheets may be null. With an
        \a owner (the profile sheet) the list takes input while the owner
        runs modally. */
    TCutSelectDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs, DataSheetFactory * sheets = nullptr,
                  QWidget * owner = nullptr);

    /*! Lists time series \a id (once), selects it and shows the list;
        \a window makes the charts. Nothing for an id that is no time series. */
    void ShowWithData(int id, ChartWindowServices * window);
    /*! Lists time series \a id (once), selects it and brings the list to
        the front. */
    void AddData(int id);

    void SpreadBtnClick() override;
    void CreateChartBtnClick() override;
    void EraseBtnClick() override;
    void SaveAsBtnClick() override;

    QListWidget *   SelectList;

private:
    /*! Lists the time series \a id once and selects its line. */
    void List(int id);
    void FillList();
    /*! The selected line's position; -1. */
    int SelectedPosition() const;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H
