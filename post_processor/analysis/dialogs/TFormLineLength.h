#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFORMLINELENGTH_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFORMLINELENGTH_H

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/LineLengthEvaluation.h"

class DimDataManager;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TXRStringGrid;

namespace PLATFORM {
class ChartModel;
class ModalRunner;
}

/*! "Line Length Calculation": the lengths of the time series of a chart
    over a common selection and the time one of them meets a condition
    (LineLengthEvaluation). */
class TFormLineLength : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TFormLineLength(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner);

    /*! Fills the grid from \a chart and shows the dialog modally; false
        (not shown) when the chart has a series that is no line series or no
        time series. */
    bool ShowForChart(const PLATFORM::ChartModel & chart);
    /*! Fills the grid and controls from \a chart without showing. */
    bool Fill(const PLATFORM::ChartModel & chart);

    void spedt_StartChange();
    void spedt_EndChange();
    void edt_XStartExit();
    void edt_XEndExit();
    void edt_ValueExit();
    void cbb_OperatorChange();
    void xrstrngrd_DataSelectCell(int row);

    const LineLengthEvaluation & evaluation() const { return m_evaluation; }

    TXRStringGrid *         xrstrngrd_Data;
    QPushButton *           btn_Ok;
    QGroupBox *             grp_SelectionBox;
    QSpinBox *              spedt_Start;
    QLineEdit *             edt_XStart;
    QLabel *                lbl_MaxStart;
    QSpinBox *              spedt_End;
    QLineEdit *             edt_XEnd;
    QLabel *                lbl_MaxEnd;
    QGroupBox *             grp_Section;
    QLabel *                lbl_2;
    QLabel *                lbl_WholeTime;
    QLabel *                lbl_15;
    QLabel *                lbl_Value;
    QComboBox *             cbb_Operator;
    QLineEdit *             edt_Value;

    /*! Columns 0 and 1 share the grid's width left by the others. */
    void FormResize();

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void ShowSelection();
    void Recompute();

    LineLengthEvaluation    m_evaluation;
    PLATFORM::ModalRunner & m_runner;
    bool                    m_filling = false;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFORMLINELENGTH_H
