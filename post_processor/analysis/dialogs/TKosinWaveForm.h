#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TKOSINWAVEFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TKOSINWAVEFORM_H

#include "post_processor/analysis/dialogs/CosineWaveModel.h"
#include "post_processor/analysis/dialogs/FitFormBase.h"

class QCheckBox;

namespace PLATFORM {
class MessageBoxes;
}

/*! "Cosinus": y = Ym + dY cos(2 pi / T (x - ta)) with the period T given
    and the phase shift searched from a start value with "Calculate". */
class TKosinWaveForm : public FitFormBase {
    Q_OBJECT
public:
    TKosinWaveForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                   PLATFORM::ModalRunner & runner);

    /*! Prepares the working copy and the edits from the series of \a chart
        (or from the cosine approximation shown beside it) and shows the
        dialog modally; a chart that does not suit, or negative times,
        close it unseen. */
    void Execute(PLATFORM::ChartModel * chart);
    /*! "Calculate". */
    void CalculationButtonClick();

    CosineWaveModel & model() { return m_model; }

    QLineEdit *     edt_ta_anf;
    QLineEdit *     edt_steps;
    QLineEdit *     edt_Ymean;
    QLineEdit *     edt_Amplitude;
    QLineEdit *     edt_Duration;
    QLineEdit *     edt_ta;
    QLabel *        regKoeffLabel;
    QLabel *        maxDistLabel;
    QCheckBox *     WeightCheck;
    QPushButton *   CalculationButton;

private:
    /*! The edits and labels from the model. */
    void showModel();

    CosineWaveModel m_model;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TKOSINWAVEFORM_H
