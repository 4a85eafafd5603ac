#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFORM2SERIESTIMELENGTH_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFORM2SERIESTIMELENGTH_H

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/TimeAreaEvaluation.h"

class DimDataManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
}

/*! "Time Area Calculation": how long one or two time series stay beyond
    their limits, alone and together (TimeAreaEvaluation). Displays only;
    changes no data. */
class TForm2SeriesTimeLength : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! The series \a secondId and \a firstId (-1: none given). Without any
        time series the box "No 2D data set exiting." is shown at once and
        Execute() shows nothing. */
    TForm2SeriesTimeLength(QWidget * owner, int secondId, int firstId, DimDataManager & data,
                           PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    /*! Shows the dialog modally: 1 OK, 2 Cancel (also when nothing could
        be shown). */
    int Execute();

    void cbb_Data1Change();
    void cbb_Data2Change();
    void rb_RBClick();
    void edt_LimitExit();
    void edt_XStartExit();
    void edt_XEndExit();
    void chk_cyclicClick();

    const TimeAreaEvaluation & evaluation() const { return m_evaluation; }

    QLabel *        lbl_Data;
    QComboBox *     cbb_Data1;
    QLabel *        lbl_11;
    QComboBox *     cbb_Data2;
    QGroupBox *     grp_Limit1;
    QLabel *        lbl_Minimum1;
    QLabel *        lbl_Maximum1;
    QLabel *        lbl_Unit1;
    QRadioButton *  rb_Upper1;
    QRadioButton *  rb_Lower1;
    QLineEdit *     edt_Limit1;
    QLabel *        lbl_res1;
    QLabel *        lbl_LPeriod1;
    QGroupBox *     grp_Limit2;
    QLabel *        lbl_Minimum2;
    QLabel *        lbl_Maximum2;
    QLabel *        lbl_Unit2;
    QRadioButton *  rb_Upper2;
    QRadioButton *  rb_Lower2;
    QLineEdit *     edt_Limit2;
    QLabel *        lbl_res2;
    QLabel *        lbl_LPeriod2;
    QGroupBox *     grp_SelectionBox;
    QLabel *        lbl_XCaption;
    QLineEdit *     edt_XStart;
    QLineEdit *     edt_XEnd;
    QLabel *        lbl_MaxStart;
    QLabel *        lbl_MaxEnd;
    QGroupBox *     grp_1;
    QLabel *        lbl_Result;
    QLabel *        lbl_LPeriod;
    QGroupBox *     grp_Options;
    QCheckBox *     chk_cyclic;
    QPushButton *   btn_Ok;
    QPushButton *   btn_Cancel;

private:
    QGroupBox * LimitGroup(int n, QLabel *& minimum, QLabel *& maximum, QLabel *& unit, QRadioButton *& upper,
                           QRadioButton *& lower, QLineEdit *& limit, QLabel *& duration, QLabel *& longest);
    void ShowRange();
    void Update();

    TimeAreaEvaluation          m_evaluation;
    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::MessageBoxes &    m_boxes;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFORM2SERIESTIMELENGTH_H
