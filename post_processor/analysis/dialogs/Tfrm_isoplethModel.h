#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHMODEL_H

#include "post_processor/analysis/dialogs/IsoplethModel.h"
#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

class QCheckBox;
class QGroupBox;
class Tfrm_isoplethSettings;
namespace PLATFORM {
class ModalRunner;
}

/*! "Isopleth Mould Prediction": joins a temperature and a humidity series
    into states, shows them in a new isopleth chart and switches isopleths
    into that chart, each with the time the states lay above it. "Close"
    keeps the chosen isopleths and the time per state in the chart. */
class Tfrm_isoplethModel : public TwoSeriesDialog {
    Q_OBJECT
public:
    Tfrm_isoplethModel(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_CreateChartClick();
    /*! "Close" (also Escape and the window frame). */
    void btn_CancelClick();
    /*! The isopleth frame's event for a changed box. */
    void chk_isoplethClick(QCheckBox * box);
    /*! Shows or hides the curve of \a box in \a isopleths' chart; a curve
        that cannot be added unticks the box again without a further event. */
    static void ApplyIsoplethBox(IsoplethModel & isopleths, QCheckBox * box);

    IsoplethModel & Isopleths() { return m_isopleths; }

    QGroupBox *             grp_isopleths;
    Tfrm_isoplethSettings * frm_IsoSet_1;

protected:
    void reject() override;

private:
    void storeSettings();

    IsoplethModel   m_isopleths;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHMODEL_H
