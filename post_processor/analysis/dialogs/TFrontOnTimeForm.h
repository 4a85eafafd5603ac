#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRONTONTIMEFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRONTONTIMEFORM_H

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/FrontDepthChoice.h"

class DimDataManager;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RadioGroupBox;

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
}

/*! "Front Calculation": the time series of the depth a front reaches in a
    profile (FrontDepthChoice), added to the data manager. OK stays
    disabled while the manager holds no profile. */
class TFrontOnTimeForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TFrontOnTimeForm(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner,
                     PLATFORM::MessageBoxes & boxes);

    /*! Shows the dialog modally: the id of the series made, or -1. */
    int Execute();
    int resultId() const { return m_resultId; }

    void cbb_DataChange();
    void btn_OkClick();
    void btn_CancelClick();

    QLabel *        lbl_Data;
    QComboBox *     cbb_Data;
    QLabel *        lbl_1;
    QLabel *        lbl_Minimum;
    QLabel *        lbl_2;
    QLabel *        lbl_Maximum;
    QGroupBox *     grp_Limit;
    QRadioButton *  rb_Upper;
    QRadioButton *  rb_Lower;
    QLineEdit *     edt_Limit;
    RadioGroupBox * rg_Sides;
    QLabel *        lbl_3;
    QLineEdit *     edt_OutputFileName;
    QPushButton *   btn_Ok;
    QPushButton *   btn_Cancel;

private:
    void ShowChosen();

    FrontDepthChoice            m_choice;
    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::MessageBoxes &    m_boxes;
    int                         m_resultId = -1;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRONTONTIMEFORM_H
