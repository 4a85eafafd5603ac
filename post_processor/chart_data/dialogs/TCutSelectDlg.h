#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H

#include <QDialog>

#include "post_processor/chart_data/dialogs/CutList.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace PLATFORM { class FileDialogs; }

/*! "Cut Selection" of the profile sheet: the time series it cut out of a
    profile, listed without owner and without modality, to be viewed in a
    sheet, saved, dropped or shown together in a new chart. Closing empties
    the list. */
class TCutSelectDlg : public QDialog {
    Q_OBJECT
public:
    /*! \a data and \a sheets are not owned; \a sheets may be null. */
    TCutSelectDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs, DataSheetFactory * sheets = nullptr);

    /*! Lists time series \a id (once), selects it and shows the list;
        \a window makes the charts. Nothing for an id that is no time series. */
    void ShowWithData(int id, ChartWindowServices * window);
    /*! Lists time series \a id (once), selects it and brings the list to
        the front. */
    void AddData(int id);

    const CutList & list() const { return m_list; }

    void SpreadBtnClick();
    void CreateChartBtnClick();
    void CancelBtnClick();
    void EraseBtnClick();
    void SaveAsBtnClick();

    QLabel *        Label1;
    QListWidget *   SelectList;
    QPushButton *   SpreadBtn;
    QPushButton *   CreateChartBtn;
    QPushButton *   CancelBtn;
    QPushButton *   EraseBtn;
    QPushButton *   SaveAsBtn;

    /*! Every way of closing (Cancel, Esc, the frame) ends here: the list
        is emptied. */
    void done(int result) override;

private:
    void FillList();
    /*! The selected line's position; -1. */
    int SelectedPosition() const;

    CutList                     m_list;
    DimDataManager *            m_data;
    PLATFORM::FileDialogs &     m_fileDialogs;
    DataSheetFactory *          m_sheets;
    ChartWindowServices *       m_window = nullptr;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTSELECTDLG_H
