#ifndef POST_PROCESSOR_STYLING_TFORMCHARTLAYOUTS_H
#define POST_PROCESSOR_STYLING_TFORMCHARTLAYOUTS_H

#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ChartLayoutChoice.h"

class ChartLayoutManager;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace PLATFORM {
class ChartModel;
class MessageBoxes;
}

/*! "Chart Layouts": applies a named layout of the chart window to the
    chart, or stores the chart's layout under a name (ChartLayoutChoice),
    and shows a summary of the layout: fonts of the left and bottom axis,
    margins and window size. The caller shows the form modally; OK closes
    only when the layout could be applied or stored. */
class TFormChartLayouts : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TFormChartLayouts(QWidget * owner, ChartLayoutManager & layoutManager, PLATFORM::ChartModel & chart, bool apply,
                      PLATFORM::MessageBoxes & boxes);

    /*! True once a layout was applied to the chart. */
    bool chartChanged() const { return m_choice.chartChanged(); }

    bool closeQuery(int result) override;
    void cbb_LayoutsChange();
    void btn_OkClick();
    void btn_CancelClick();

    QLabel *        lbl_explanation;
    QComboBox *     cbb_Layouts;
    QGroupBox *     grp_LeftAxis;
    QLabel *        lbl_AxisTitleFont;
    QLabel *        lbl_AxisTitleFontSize;
    QLabel *        lbl_AxisLabelFont;
    QLabel *        lbl_AxisLabelFontSize;
    QGroupBox *     grp_BottomAxis;
    QLabel *        lbl_BATitleFont;
    QLabel *        lbl_BATitleFontSize;
    QLabel *        lbl_BALabelFont;
    QLabel *        lbl_BALabelFontSize;
    QGroupBox *     grp_Margins;
    QLabel *        lbl_MLeft;
    QLabel *        lbl_MRight;
    QLabel *        lbl_MTop;
    QLabel *        lbl_MBottom;
    QGroupBox *     grp_Chart;
    QLabel *        lbl_Width;
    QLabel *        lbl_Height;
    QPushButton *   btn_Ok;
    QPushButton *   btn_Cancel;

private:
    void ShowSelected();
    void ShowLayout(const ChartLayout & layout);

    ChartLayoutChoice           m_choice;
    PLATFORM::MessageBoxes &    m_boxes;
};

#endif // POST_PROCESSOR_STYLING_TFORMCHARTLAYOUTS_H
