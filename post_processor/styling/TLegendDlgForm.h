#ifndef POST_PROCESSOR_STYLING_TLEGENDDLGFORM_H
#define POST_PROCESSOR_STYLING_TLEGENDDLGFORM_H

#include <QString>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/LegendSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;
class KnownTextSpinBox;
class RadioGroupBox;
class SixteenColourGrid;
class TFrame_DualColorSelection;
class TFrame_Font;

namespace PLATFORM {
class ModalRunner;
}

/*! "Legend Dialog": what the legend of a chart lists and how, where it
    sits, its lines, colours, shape, transparency, symbol, fonts and title
    (LegendSettings). Most controls change the legend at once; OK applies
    everything once more, Cancel sets back what lists the legend and where
    it sits. */
class TLegendDlgForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TLegendDlgForm(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TLegendDlgForm() override;

    /*! Edits the legend of \a chart. True when the chart changed: by OK, or
        by edits that Cancel keeps. */
    bool Execute(PLATFORM::ChartModel & chart);

    /*! Selects the first sheet, clears the changed flag, activates the handlers. */
    void formShow() override;

    const LegendSettings & settings() const { return m_settings; }

    QTabWidget *        PageControl1;
    // Legend Style
    RadioGroupBox *     AlignGroup1;
    RadioGroupBox *     rg_legendStyle;
    QGroupBox *         FlagBox1;
    QCheckBox *         ResizeChartCheck;
    QCheckBox *         DivideCheck;
    QCheckBox *         InvertCheck;
    QCheckBox *         CheckBoxCheck;
    QCheckBox *         FontColorCheck;
    QCheckBox *         CustomPosCheck;
    KnownTextSpinBox *  FirstValueSpin;
    KnownTextSpinBox *  ColorWidthSpin;
    // Rectangle
    QGroupBox *         DefPositionBox;
    KnownTextSpinBox *  TopPosSpin;
    QLabel *            MarginLabel;
    KnownTextSpinBox *  MarginSpin;
    QGroupBox *         CustomBox;
    KnownTextSpinBox *  TopCustomSpin;
    KnownTextSpinBox *  LeftCustomSpin;
    RadioGroupBox *     ShapeStyleGroup1;
    QCheckBox *         TransparentCheck;
    QSlider *           TransparencyTrack;
    QLineEdit *         TransparencyEdit;
    // Lines
    RadioGroupBox *     rg_whichLine;
    QGroupBox *         LineStyleGroup;
    KnownTextSpinBox *  LineWidthSpin;
    QComboBox *         LineStyleEdit;
    QCheckBox *         VisibleCheck;
    QGroupBox *         LineColorGroup;
    SixteenColourGrid * CLineColorGrid;
    QLabel *            LineColShape;
    QPushButton *       ColDlgBtn;
    // Colors
    TFrame_DualColorSelection * frm_dlclrslctn_Colors;
    RadioGroupBox *     BevelRadioGroup;
    KnownTextSpinBox *  spedt_ShadowSize;
    QLabel *            FrameShape;
    QLabel *            ShadowShape;
    // Text
    TFrame_Font *       frm_fnt_Text;
    RadioGroupBox *     TextStyleGroup;
    // Symbol
    QCheckBox *         ContinuousCheck;
    RadioGroupBox *     PositionGroup;
    KnownTextSpinBox *  spedt_ColorBoxWidth;
    // Title
    RadioGroupBox *     rg_Alignment;
    QPlainTextEdit *    mmo_Title;
    TFrame_Font *       frm_fnt_Title;

    QPushButton *       OkButton;
    QPushButton *       CancelBtn;

public slots:
    void AlignGroup1Click(int index);
    void CustomPosCheckClick();
    void TransparencyTrackChange(int position);
    void TransparencyEditChange(const QString & text);
    void rg_whichLineClick(int index);
    void LineStyleEditChange();
    void LineWidthSpinChange();
    void VisibleCheckClick();
    void CLineColorGridClick();
    void ColDlgBtnClick();
    void ColorFrameChange();
    void FontTitleChange();
    void spedt_ShadowSizeChange();

private:
    QWidget * buildStyleSheet();
    QWidget * buildPosSheet();
    QWidget * buildLineSheet();
    QWidget * buildColorSheet();
    QWidget * buildFontSheet();
    QWidget * buildSymbolSheet();
    QWidget * buildTitleSheet();
    /*! Connects the simple handlers (they act only while active). */
    void connectHandlers();
    void ShowValues();
    void UpdatePreview();
    /*! Shows the chosen line's controls. */
    void showLine(const LegendSettings::LineView & view);
    void showSwatch(PLATFORM::TColor colour);
    /*! The position boxes as custom position on or off. */
    void showPositionBoxes(bool custom);
    void ReadControls();

    PLATFORM::ModalRunner & m_runner;
    LegendSettings          m_settings;
    bool                    m_active = false;
};

#endif // POST_PROCESSOR_STYLING_TLEGENDDLGFORM_H
