#ifndef POST_PROCESSOR_STYLING_TCHARTDLGFORM_H
#define POST_PROCESSOR_STYLING_TCHARTDLGFORM_H

#include <memory>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_model/MarginRefs.h"
#include "post_processor/styling/ChartStyleOptions.h"

class ChartInfos;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace PLATFORM { class ModalRunner; }

/*! The chart style dialog: view switches, the four margins, the 3D
    rotation and the 3D offsets, zoom and depth of one chart
    (ChartStyleOptions, MarginRefs). With "RealTime Change" the chart
    follows the controls; "Update" and OK apply every value; Cancel puts
    back what the chart had when the dialog was shown (the border and the
    OpenGL switch stay). Closing by the window frame keeps what was
    applied. */
class TChartDlgForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TChartDlgForm(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TChartDlgForm() override;

    /*! Edits the chart of \a chart; \a withOpenGL lets "Use OpenGL" switch
        the chart's OpenGL drawing (the chart window passes false). True
        when the chart differs from before (false without a chart). */
    bool Execute(ChartInfos * chart, bool withOpenGL = false);

    const ChartStyleOptions & options() const { return m_style; }

    void formShow() override;
    void OkBtnClick();
    void CancelBtnClick();
    void RealTimeCheckClick();
    void UpdateBtnClick();
    void View3DCheckClick();
    void BufferCheckClick();
    void ClipPointsCheckClick();
    void OpenGLCheckClick();
    void BorderCheckClick();
    void OrthoCheckClick();
    void TrackChange(ChartStyleOptions::Value v);
    void EditChange(ChartStyleOptions::Value v);
    void OffsetSpinChange(ChartStyleOptions::Value v);
    void MTrackChange(int side);
    void MEditChange(int side);

    QTabWidget *    PageControl;
    QWidget *       ViewSheet;
    QWidget *       MarginSheet;
    QWidget *       Style3DSheet;
    QWidget *       MoveSheet;
    QCheckBox *     View3DCheck;
    QCheckBox *     BufferCheck;
    QCheckBox *     ClipPointsCheck;
    QCheckBox *     OpenGLCheck;
    QCheckBox *     chk_border;
    QSlider *       LeftMTrack;
    QSlider *       RightMTrack;
    QSlider *       TopMTrack;
    QSlider *       BottomMTrack;
    QLineEdit *     LeftMEdit;
    QLineEdit *     RightMEdit;
    QLineEdit *     TopMEdit;
    QLineEdit *     BottomMEdit;
    QPushButton *   BitBtn2;
    QGroupBox *     RadioGroupPropOptions;
    QRadioButton *  propOptionButtons[2];
    QSlider *       ElevatTrack;
    QSlider *       RotateTrack;
    QSlider *       TiltTrack;
    QSlider *       PerspectTrack;
    QLineEdit *     ElevatEdit;
    QLineEdit *     RotateEdit;
    QLineEdit *     TiltEdit;
    QLineEdit *     PerspectEdit;
    QLabel *        ElevatLabel;
    QLabel *        RotateLabel;
    QLabel *        TiltLabel;
    QLabel *        PerspectLabel;
    QLabel *        ElevatNumber;
    QLabel *        RotateNumber;
    QLabel *        TiltNumber;
    QLabel *        PerspectNumber;
    QCheckBox *     OrthoCheck;
    QPushButton *   UpdateBtn;
    QSpinBox *      HorizOSpin;
    QSpinBox *      VertOSpin;
    QSlider *       ZoomTrack;
    QSlider *       Percent3DTrack;
    QLineEdit *     ZoomEdit;
    QLineEdit *     Percent3DEdit;
    QLabel *        ZoomNumber;
    QLabel *        Percent3DNumber;
    QPushButton *   BitBtn1;
    QPushButton *   OkBtn;
    QPushButton *   CancelBtn;
    QCheckBox *     RealTimeCheck;

protected:
    void keyPressEvent(QKeyEvent * event) override;

private:
    class MarginTrack;
    class MarginEdit;

    /*! The track bar, edit and number label of a value (null where it has none). */
    QSlider * trackOf(ChartStyleOptions::Value v) const;
    QLineEdit * editOf(ChartStyleOptions::Value v) const;
    QLabel * numberOf(ChartStyleOptions::Value v) const;
    void ReadChart();
    void EnableRotation(bool on);
    void ApplyValues();
    void TakeControls();
    void RestoreSaved();
    void showTabs3D(bool on);
    void showValue(ChartStyleOptions::Value v);

    PLATFORM::ModalRunner &                     m_runner;
    ChartInfos *                                m_chart = nullptr;
    ChartStyleOptions                           m_style;
    std::vector<std::unique_ptr<MarginTrack>>   m_marginTracks;
    std::vector<std::unique_ptr<MarginEdit>>    m_marginEdits;
    std::vector<MarginRefs>                     m_margins;
    bool                                        m_syncing = false;
    bool                                        m_ready = true;
};

#endif // POST_PROCESSOR_STYLING_TCHARTDLGFORM_H
