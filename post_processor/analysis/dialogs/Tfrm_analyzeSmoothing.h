#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ANALYZESMOOTHING_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ANALYZESMOOTHING_H

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/SmoothingCurve.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
class Tfrm_validatingDoubleEdit;
}

/*! "Smoothing Curve": a smoothed copy of the current chart's time series,
    made when the dialog is built and drawn into the chart as a thick red
    line; the user tunes exponential smoothing (factor alpha, trend
    correction) or a centred moving average (window width) live. The
    smoothed data set and its series stay when the dialog closes. When no
    smoothed data set could be made the dialog says why and closes at once. */
class Tfrm_analyzeSmoothing : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    Tfrm_analyzeSmoothing(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    int smoothedId() const { return m_curve.smoothedId(); }

    /*! Closes at once when no smoothed data set was made. */
    void formShow() override;

    QLabel *                                lbl_dataName;
    QPushButton *                           btn_Cancel;
    QTabWidget *                            pgc_1;
    QWidget *                               ts_exponential;
    QWidget *                               ts_movingAverage;
    QCheckBox *                             chk_doubleSmooth;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_min;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_max;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_value;
    QSlider *                               trckbr_alpha;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_minMA;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_maxMA;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_dbledt_valMA;
    QSlider *                               trckbr_movingAverage;

private:
    void trckbr_alphaChange();
    void chk_doubleSmoothClick();
    void trckbr_movingAverageChange();
    void pgc_1Change();
    void alphaEditConfirmed(PLATFORM::Tfrm_validatingDoubleEdit & sender);
    void windowEditConfirmed(PLATFORM::Tfrm_validatingDoubleEdit & sender);
    /*! Moves a track bar without its change handler acting. */
    void moveQuietly(QSlider * bar, int position);
    bool active() const { return m_reactToChanges && m_curve.smoothedId() != -1; }

    SmoothingCurve  m_curve;
    bool            m_reactToChanges = true;
};

/*! Runs the smoothing dialog on \a window's current chart through \a runner
    (no dialog is shown when the smoothed data set cannot be made; the
    reason is shown in a box). */
void runSmoothingDialog(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner);
/*! The same with the program's message boxes and modal loop (the Analyze
    menu's "Smoothing"). */
void runSmoothingDialog(ChartWindowServices & window);

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ANALYZESMOOTHING_H
