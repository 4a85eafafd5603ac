#ifndef POST_PROCESSOR_STYLING_TSERIES3D_STYLEDLG_H
#define POST_PROCESSOR_STYLING_TSERIES3D_STYLEDLG_H

#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ColorChoice.h"
#include "post_processor/styling/Series3DStyle.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QWidget;
class SixteenColourGrid;
class TLineStyleFrameOCol;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
}

/*! The style dialog of a field chart's series (surface, contour, colour
    map, colour grid): colouring, surface look, lines, contour levels,
    filling, smoothing and marks, colour-map switches. Edits go into the
    series at once (Series3DStyle); Cancel puts back colouring, colours,
    palette, steps, levels and the surface's and pen's visibility. */
class TSeries3D_StyleDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TSeries3D_StyleDlg(QWidget * owner, PLATFORM::ModalRunner & runner, PLATFORM::FileDialogs & files,
                       PLATFORM::MessageBoxes & boxes);

    /*! Styles the first data series of \a chart; true when the chart
        changed (also after Cancel, by the edits Cancel keeps). Without a
        field series of the chart's kind the dialog is not shown (false).
        \a dataKind is kept for the caller's sake only. */
    bool Execute(PLATFORM::ChartModel * chart, int dataKind);
    bool ApplyLevelsFromPalette() { return m_style.applyLevelsFromPalette(); }

    /*! The colour dialog: gets the current colour, false when cancelled. */
    ColorChoice chooseColor;

    const Series3DStyle & style() const { return m_style; }
    ZBL::Path paletteFile() const { return m_paletteFile; }
    int dataKind() const { return m_dataKind; }

    void ColorKindSelGroupClick(int colouring);
    void ColorListBoxClick();
    void NormColorGridChange();
    void NormColorDlgBtnClick();
    void RangeColorGridChange();
    void RangeColorDlgBtnClick();
    void PaletteStepSpinChange();
    void MinPalEditExit();
    void MaxPalEditExit();
    void CreatePalBtnClick();
    void LoadPalBtnClick();
    void RangeLevelSpinChange();
    void PalLevelSpinChange();
    void SViewGroupClick(int view);
    void MultZSpinChange();
    void MiscCheckClick();
    void ContourCheckClick();
    void ContourMarksChange();
    void OkBtnClick();
    void CancelBtnClick();
    /*! Draws the range preview (5 x 7 squares from the end to the start colour). */
    void DrawRange();
    /*! Draws the palette preview. */
    void DrawPalette();

    QTabWidget *        PageControl1;
    QWidget *           StyleSheet;
    QWidget *           ColorSheet;
    QWidget *           LinesSheet;
    QWidget *           ts_Contour;
    QGroupBox *         SViewGroup;
    QRadioButton *      viewButtons[3];
    QGroupBox *         AxisViewBox;
    QLabel *            MultZLabel;
    QSpinBox *          MultZSpin;
    QGroupBox *         MiscGroup;
    QCheckBox *         WaterLineCheck;
    QCheckBox *         SmoothPaletteCheck;
    QCheckBox *         SideWallCheck;
    QCheckBox *         VisibleCheck;
    QCheckBox *         TransparentCheck;
    QCheckBox *         InterpolateCheck;
    QCheckBox *         CheckBoxAdaptive;
    QGroupBox *         ColorKindSelGroup;
    QRadioButton *      colouringButtons[3];
    QLabel *            ColorListLabel;
    QListWidget *       ColorListBox;
    QStackedWidget *    Notebook;
    SixteenColourGrid * NormColorGrid;
    QPushButton *       NormColorDlgBtn;
    QLabel *            RangeImage;
    SixteenColourGrid * RangeColorGrid;
    QPushButton *       RangeColorDlgBtn;
    QLineEdit *         MinRangeEdit;
    QLineEdit *         MaxRangeEdit;
    QLabel *            RangeLevelLabel;
    QSpinBox *          RangeLevelSpin;
    QLabel *            PaletteImage;
    QSpinBox *          PaletteStepSpin;
    QPushButton *       CreatePalBtn;
    QPushButton *       LoadPalBtn;
    QLineEdit *         MinPalEdit;
    QLineEdit *         MaxPalEdit;
    QLabel *            PalLevelLabel;
    QSpinBox *          PalLevelSpin;
    TLineStyleFrameOCol * LineFrame;
    QCheckBox *         chk_Contour_Filled;
    QCheckBox *         chk_ContourSmoothing;
    QCheckBox *         chk_ContourMarks;
    QGroupBox *         grp_ContSmoothing;
    QCheckBox *         chk_ContourSmoothInterpol;
    QGroupBox *         grp_ContMarks;
    QSpinBox *          spedt_ContourMarksDensity;
    QSpinBox *          spedt_ContourMarksMargins;
    QCheckBox *         chk_ContMarksAtSegment;
    QPushButton *       OkBtn;
    QPushButton *       CancelBtn;

protected:
    void keyPressEvent(QKeyEvent * event) override;

private:
    void setUpSurface();
    void setUpContour();
    void setUpColourMap();
    /*! Shows the colouring's controls without editing the series. */
    void showColouring();
    void fillColourList();
    void showRangeValues();
    void showPaletteRange();
    /*! Selects \a colour in \a grid: the last cell of that colour; none
        when no cell has it. */
    void selectColour(SixteenColourGrid * grid, PLATFORM::TColor colour);
    void rangeColourChosen(PLATFORM::TColor colour);
    /*! Reads a palette end; text that is no number shows the stored value. */
    void paletteEndEdited(QLineEdit * edit, bool minimum);
    void showLevels(int levels);

    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::FileDialogs &     m_files;
    PLATFORM::MessageBoxes &    m_boxes;
    Series3DStyle               m_style;
    ZBL::Path                   m_paletteFile;
    bool                        m_ready = false;
    bool                        m_openedWithRange = false;
    int                         m_dataKind = 0;
};

#endif // POST_PROCESSOR_STYLING_TSERIES3D_STYLEDLG_H
