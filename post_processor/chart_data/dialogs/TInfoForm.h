#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TINFOFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TINFOFORM_H

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/DataSetInfo.h"

class DimDataManager;
class DimOutp;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace PLATFORM {
class ModalRunner;
}

/*! "Info": what is known about one data set (DataSetInfo), shown modally
    through the runner. The three "Creator" pages are tabs only for the
    data set whose creator they describe. */
class TInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TInfoForm(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner);

    /*! Fills the window for \a data and shows it modally. */
    void ShowDataInfo(DimOutp & data);
    /*! Fills the window without showing it. */
    void Fill(DimOutp & data);

    /*! Whether page \a page of pgc_1 is shown as a tab. */
    bool IsPageVisible(int page) const;

    QPushButton *   OkButton;
    QTabWidget *    pgc_1;
    QWidget *       ts_Info;
    QWidget *       ts_CreatorFile;
    QWidget *       ts_CreatorData;
    QWidget *       ts_CreatorCalculated;
    QLabel *        lbl_NameLabel;
    QLabel *        lbl_OutpTypeLabel;
    QLabel *        lbl_NumXValues, * lbl_MaxXValues, * lbl_MinXValues, * lbl_XAxLabel;
    QLabel *        lbl_NumYValues, * lbl_MaxYValues, * lbl_MinYValues, * lbl_YAxLabel;
    QLabel *        lbl_MaxZValues, * lbl_MinZValues, * lbl_ZAxLabel;
    QLabel *        lbl_NumTValues, * lbl_MaxTValues, * lbl_MinTValues, * lbl_TAxLabel;
    QLabel *        lbl_CreatorTypeFile;
    QLabel *        lbl_Filename;
    QLabel *        lbl_FileKind;
    QLabel *        lbl_CreatorTypeData;
    QLabel *        lbl_DataKind;
    QListWidget *   lst_parents;
    QLabel *        lbl_CreatorTypeCalc;
    QLabel *        lbl_CalcKind;

protected:
    /*! Name and file name are shortened again when their labels resize. */
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    /*! The name and the file name shortened to their labels' widths minus
        \a spare pixels. */
    void elideNames(int spare);

    DimDataManager &        m_data;
    PLATFORM::ModalRunner & m_runner;
    bool                    m_filled = false;
    DataSetInfo             m_info;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TINFOFORM_H
