#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TLINREGFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TLINREGFORM_H

#include "post_processor/analysis/dialogs/FitFormBase.h"
#include "post_processor/analysis/dialogs/LinRegModel.h"

class QSpinBox;

namespace PLATFORM {
class MessageBoxes;
}

/*! "Linear Regression": y = a + b x over a range of the charted time
    series chosen by index or time; every change of the range fits again. */
class TLinRegForm : public FitFormBase {
    Q_OBJECT
public:
    TLinRegForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                PLATFORM::ModalRunner & runner);

    /*! Fits the series of \a chart and shows the dialog modally; a chart
        that does not suit closes it unseen. */
    void Execute(PLATFORM::ChartModel * chart);
    /*! Fills the selection panel from the model. */
    void ShowSelection();

    LinRegModel & model() { return m_model; }

    QLabel *    FileLabel;
    QLabel *    aValue;
    QLabel *    bValue;
    QSpinBox *  StartSpin;
    QSpinBox *  EndSpin;
    QLineEdit * XStartEdit;
    QLineEdit * XEndEdit;
    QLabel *    MaxStartLabel;
    QLabel *    MaxEndLabel;

private:
    void showResults();

    LinRegModel m_model;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TLINREGFORM_H
