#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHSETTINGSDIALOG_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHSETTINGSDIALOG_H

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/IsoplethModel.h"

class QCheckBox;
class QPushButton;
class Tfrm_isoplethSettings;
namespace PLATFORM {
class ModalRunner;
}

/*! "Isopleth settings of current chart": switches the isopleths of the
    window's current isopleth chart; OK keeps the choice in the chart with
    the time per state it had. */
class Tfrm_IsoplethSettingsDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    Tfrm_IsoplethSettingsDialog(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Shows the dialog for the window's current chart when that is an
        isopleth chart; nothing otherwise. */
    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_OkClick();
    void chk_isoplethClick(QCheckBox * box);

    IsoplethModel & Isopleths() { return m_isopleths; }

    Tfrm_isoplethSettings * frm_IsoSet_1;
    QPushButton *           btn_Ok;

private:
    IsoplethModel   m_isopleths;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_ISOPLETHSETTINGSDIALOG_H
