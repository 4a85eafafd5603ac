#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TEXPO42FORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TEXPO42FORM_H

#include <memory>

#include "post_processor/analysis/dialogs/Expo42Model.h"
#include "post_processor/analysis/dialogs/FitFormBase.h"

class ProgressBarWrap;

namespace PLATFORM {
class MessageBoxes;
}

/*! "Exponential Approximation": y = a + b x^c e^(d x), fitted from start
    values of c and d with "Calculate". */
class Texpo42Form : public FitFormBase {
    Q_OBJECT
public:
    Texpo42Form(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                PLATFORM::ModalRunner & runner);
    ~Texpo42Form() override;

    /*! Prepares the working copy of the series of \a chart and shows the
        dialog modally; a chart that does not suit, or times not above 0,
        close it unseen. */
    void Execute(PLATFORM::ChartModel * chart);
    /*! "Calculate". */
    void CalcExpo42ButtonClick();

    Expo42Model & model() { return m_model; }
    ProgressBarWrap & progressWindow() { return *m_progress; }

    QLineEdit *     canfEdit;
    QLineEdit *     danfEdit;
    QLineEdit *     SchrittEdit;
    QLabel *        aValue;
    QLabel *        bValue;
    QLabel *        cValue;
    QLabel *        dValue;
    QLabel *        LabelResult;
    QPushButton *   CalcExpo42Button;

private:
    Expo42Model                         m_model;
    std::unique_ptr<ProgressBarWrap>    m_progress;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TEXPO42FORM_H
