#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESDIALOG_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESDIALOG_H

#include <string>

#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/analysis/dialogs/TwoSeriesModel.h"

class ChartWindowServices;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class Tfrm_twoFileSelection;

namespace ZBL {
class Unit;
}

/*! The common part of the dialogs that derive a time series from two: the
    two-file frame at the top, room for the model's own controls below it
    and a row of buttons. The create button is enabled exactly while the
    frame holds two valid series. */
class TwoSeriesDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! Info text before the reference of a model. */
    static const char * const DescriptionIntro;     // "Description of used model in:\n"

    Tfrm_twoFileSelection * Frame() const { return m_frame; }
    TwoSeriesModel & Model() { return m_model; }
    /*! The frame's series and times as they stand. */
    TwoSeriesInputs Inputs();

    /*! Creates a \a Dialog without owner on \a window's data, shows it
        modally through \a runner and frees it. */
    template<class Dialog>
    static void RunModal(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                         PLATFORM::MessageBoxes & boxes) {
        Dialog dialog(nullptr, window, boxes);
        runner.run(dialog);
    }

    QPushButton *   btn_CreateChart;
    QPushButton *   btn_Cancel;
    QPushButton *   btn_info = nullptr;
    QCheckBox *     chk_createNewChart = nullptr;

protected:
    /*! \a frameName: the frame's object name. */
    TwoSeriesDialog(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                    const char * frameName);

    /*! Sets the frame up for its demanded units and captions (units
        "undefined": any) and shows the time step, when \a showStep, at
        \a stepHours. */
    void InitFrame(const ZBL::Unit & demandedX, const ZBL::Unit & demandedY, const std::string & captionX,
                   const std::string & captionY, bool showStep, double stepHours);
    /*! An "Info" button telling where the model is described. */
    void AddInfoButton(const std::string & reference);
    /*! The group "grp_timeControl" below the frame with the box "create
        new chart" (checked and disabled until a first chart exists). */
    QGroupBox * AddModelGroup();
    /*! After a VTT result: the box is usable once a chart exists. */
    void UpdateNewChartBox();
    /*! Lays the form out to just fit its controls. */
    void FitClientArea();

    ChartWindowServices &       m_window;
    PLATFORM::MessageBoxes &    m_boxes;
    TwoSeriesModel              m_model;
    Tfrm_twoFileSelection *     m_frame;
    QVBoxLayout *               m_modelArea;
    QHBoxLayout *               m_buttonRow;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESDIALOG_H
