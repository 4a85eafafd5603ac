#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TSORPTION2FORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TSORPTION2FORM_H

#include <memory>

#include "post_processor/analysis/dialogs/FitFormBase.h"
#include "post_processor/analysis/dialogs/Sorption2Model.h"

class QCheckBox;
class ProgressBarWrap;

namespace PLATFORM {
class MessageBoxes;
}

/*! "Sorption Isotherme Type 2": y = w0 + wh x^m + (ws - wh - w0) x^n with
    ws and w0 given, fitted from start values of m and n with "Calculate". */
class TSorption2Form : public FitFormBase {
    Q_OBJECT
public:
    TSorption2Form(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                   PLATFORM::ModalRunner & runner);
    ~TSorption2Form() override;

    /*! Prepares the working copy of the series of \a chart and the start
        values and shows the dialog modally; a chart that does not suit, or
        humidities not above 0, close it unseen. */
    void Execute(PLATFORM::ChartModel * chart);
    /*! "Calculate"; a No to the question about n closes the dialog. */
    void CalculationButtonClick();

    Sorption2Model & model() { return m_model; }
    ProgressBarWrap & progressWindow() { return *m_progress; }

    QLineEdit *     manfEdit;
    QLineEdit *     nanfEdit;
    QLineEdit *     SchrittEdit;
    QLineEdit *     wsSetEdit;
    QLineEdit *     w0SetEdit;
    QLabel *        whValue;
    QLabel *        mValue;
    QLabel *        nValue;
    QLabel *        regKoeffLabel;
    QLabel *        maxDistLabel;
    QCheckBox *     WeightCheck;
    QPushButton *   CalculationButton;

private:
    /*! The edits and labels from the model. */
    void showModel();

    Sorption2Model                      m_model;
    std::unique_ptr<ProgressBarWrap>    m_progress;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TSORPTION2FORM_H
