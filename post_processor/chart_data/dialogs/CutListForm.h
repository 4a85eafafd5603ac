#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLISTFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLISTFORM_H

#include <QDialog>

#include "post_processor/chart_data/dialogs/CutList.h"

class QLabel;
class QPushButton;

namespace PLATFORM { class FileDialogs; }

/*! What the two cut lists share: a non-modal "Cut Selection" window with
    "For selected Data" above its list, the buttons
    "Spreadsheet", "Save to File", "Erase from List", "Create Chart" and
    "Cancel" beside it, and a CutList that every way of closing empties. */
class CutListForm : public QDialog {
    Q_OBJECT
public:
    const CutList & list() const { return m_list; }

    virtual void SpreadBtnClick() = 0;
    virtual void CreateChartBtnClick() = 0;
    virtual void EraseBtnClick() = 0;
    virtual void SaveAsBtnClick() = 0;
    void CancelBtnClick();

    /*! Cancel, Esc and the frame end here: the list is emptied. */
    void done(int result) override;

    /*! Makes the list a window of its own that belongs to \a owner (null:
        to none): it takes input while its owner runs modally. A shown list
        stays shown. An owner that goes must give the list back first
        (SetOwner(nullptr)) when the list outlives it. */
    void SetOwner(QWidget * owner);

    QLabel *        Label1;
    QPushButton *   SpreadBtn;
    QPushButton *   CreateChartBtn;
    QPushButton *   CancelBtn;
    QPushButton *   EraseBtn;
    QPushButton *   SaveAsBtn;

protected:
    /*! \a data and \a sheets are not owned; \a sheets may be null. With an
        \a owner the list is a window of its own that belongs to the owner:
        it takes input while the owner runs modally and goes with it. */
    CutListForm(const char * name, DimDataManager * data, PLATFORM::FileDialogs & fileDialogs,
                DataSheetFactory * sheets, QWidget * owner = nullptr);
    /*! Lays the form out around \a list; its size becomes its minimum size. */
    void LayOut(QWidget * list);

    CutList                 m_list;
    DimDataManager *        m_data;
    PLATFORM::FileDialogs & m_fileDialogs;
    DataSheetFactory *      m_sheets;
    ChartWindowServices *   m_window = nullptr;  ///< set when the list is first shown
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLISTFORM_H
