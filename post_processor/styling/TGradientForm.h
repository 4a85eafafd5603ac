#ifndef POST_PROCESSOR_STYLING_TGRADIENTFORM_H
#define POST_PROCESSOR_STYLING_TGRADIENTFORM_H

#include <array>
#include "platform/TColor.h"
#include "platform/gui/ChartStyles.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ColorChoice.h"
#include "post_processor/styling/GradientPreview.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Gradient Settings": the direction and the start, middle and end colours
    of a gradient fill. Cancel sets the gradient back as it was. */
class TGradientForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TGradientForm(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Edits \a gradient (which the caller keeps); true when closed with OK. */
    bool Execute(PLATFORM::ChartGradientBase & gradient);

    /*! The colour dialog: gets the current colour, returns false when
        cancelled. The default opens the desktop's colour dialog. */
    ColorChoice chooseColor;

    void ChartClick(GradientPreview * chart);
    void StartColorPanelDblClick();
    void MidColorPanelDblClick();
    void EndColorPanelDblClick();
    void MidColorCheckClick();

    QGroupBox *         DirectionBox;
    GradientPreview *   TopBottomChart;
    GradientPreview *   BottomTopChart;
    GradientPreview *   LeftRightChart;
    GradientPreview *   RightLeftChart;
    GradientPreview *   FromCenterChart;
    GradientPreview *   TopLeftChart;
    GradientPreview *   BottomLeftChart;
    QGroupBox *         ColorBox;
    QLabel *            Label1;
    GradientPreview *   StartColorPanel;
    QCheckBox *         MidColorCheck;
    GradientPreview *   MidColorPanel;
    QLabel *            Label2;
    GradientPreview *   EndColorPanel;
    QPushButton *       BitBtn1;
    QPushButton *       btn_cancel;

    /*! The seven previews in direction order. */
    const std::array<GradientPreview *, 7> & charts() const { return m_charts; }

private:
    void recolour();
    void pickColour(PLATFORM::TColor PLATFORM::ChartGradientBase::*which, GradientPreview * panel);
    static void paintPanel(GradientPreview * panel, PLATFORM::TColor color);

    PLATFORM::ModalRunner &             m_runner;
    std::array<GradientPreview *, 7>    m_charts;
    PLATFORM::ChartGradientBase *       m_gradient = nullptr;
};

#endif // POST_PROCESSOR_STYLING_TGRADIENTFORM_H
