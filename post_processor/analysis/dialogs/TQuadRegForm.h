#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TQUADREGFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TQUADREGFORM_H

#include "post_processor/analysis/dialogs/FitFormBase.h"
#include "post_processor/analysis/dialogs/QuadRegModel.h"

namespace PLATFORM {
class MessageBoxes;
}

/*! "Square Approximation": y = a + b x + c x^2 over the whole charted time
    series, fitted once as the dialog opens. */
class TQuadRegForm : public FitFormBase {
    Q_OBJECT
public:
    TQuadRegForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                 PLATFORM::ModalRunner & runner);

    /*! Fits the series of \a chart and shows the result modally; a chart
        that does not suit, or points that cannot be fitted, close it
        unseen. */
    void Execute(PLATFORM::ChartModel * chart);

    QuadRegModel & model() { return m_model; }

    QLabel * FileLabel;
    QLabel * aValue;
    QLabel * bValue;
    QLabel * cValue;

private:
    QuadRegModel m_model;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TQUADREGFORM_H
