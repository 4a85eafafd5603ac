#ifndef POST_PROCESSOR_CHART_WINDOW_TOPTIONSDIALOG_H
#define POST_PROCESSOR_CHART_WINDOW_TOPTIONSDIALOG_H

#include "platform/gui/ModalForm.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class RadioGroupBox;
struct OptionsStruct;

namespace PLATFORM {
class ModalRunner;
}

/*! "Options": the post-processor's options record on six tabs (update,
    data link, chart window, colours, animation, axis). Shown through the
    runner given to the constructor; the record changes only on OK. The
    spin edits clamp to the ranges the record allows. */
class TOptionsDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TOptionsDialog(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Edits \a options; true (and the record changed) when confirmed with
        OK. The margins and the proportional switch are not touched. */
    bool Execute(OptionsStruct & options);

    QTabWidget *    PageControl;
    // "Update"
    QCheckBox *     cb_AllowAll;
    QCheckBox *     cb_CheckUpdate;
    QCheckBox *     cb_DisableLiveUpdate;
    QSpinBox *      se_LiveUpdateTime;
    QSpinBox *      se_CheckUpdateTime;
    QSpinBox *      se_DisableLiveUpdateTime;
    // "DataLink"
    RadioGroupBox * rg_DataLink;
    QCheckBox *     cb_AskBeforePaste;
    // "ChartWindow"
    QCheckBox *     cb_HeightConstraint;
    QCheckBox *     cb_AllowResize;
    QSpinBox *      se_Top;
    QSpinBox *      se_Left;
    QSpinBox *      se_Width;
    QSpinBox *      se_Height;
    // "Colors"
    QCheckBox *     cb_ColorPaletteDlg;
    QCheckBox *     cb_IntPaletteEntries;
    // "Animation"
    RadioGroupBox * RadioGroupBegin;
    QSpinBox *      se_StepSize;
    QSpinBox *      se_WaitingTime;
    // "Axis"
    RadioGroupBox * rg_AxisLabelsSizing;
    QSpinBox *      se_AxisLabelsSize;

    QPushButton *   OKBtn;
    QPushButton *   CancelBtn;

private:
    void load(const OptionsStruct & options);
    void store(OptionsStruct & options) const;

    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_CHART_WINDOW_TOPTIONSDIALOG_H
