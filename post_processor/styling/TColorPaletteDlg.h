#ifndef POST_PROCESSOR_STYLING_TCOLORPALETTEDLG_H
#define POST_PROCESSOR_STYLING_TCOLORPALETTEDLG_H

#include <QPoint>

#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ColorChoice.h"
#include "post_processor/styling/ColorPaletteEditor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
class PaletteSeries;
}

/*! "Color Palette": edits the palette of a palette series in place (steps,
    single colours, gradients, the factored default palette, palette files);
    Cancel puts back the steps and colours of the opening. */
class TColorPaletteDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TColorPaletteDlg(QWidget * owner, PLATFORM::ModalRunner & runner, PLATFORM::FileDialogs & files,
                     PLATFORM::MessageBoxes & boxes);

    /*! Edits the palette of \a series, its up-to values spread over minimum
        to maximum; true when an edit was made and not cancelled. */
    bool Execute(PLATFORM::ChartModel * chart, PLATFORM::PaletteSeries * series, double minimum, double maximum);

    /*! The colour dialog: gets the current colour, false when cancelled. */
    ColorChoice chooseColor;

    void DrawPalette();
    void EnableFactorControls(bool on);
    void RedTrackChange();
    void GreenTrackChange();
    void BlueTrackChange();
    void PaletteStepSpinChange();
    /*! Edits the colour of the cell at \a at (image coordinates). */
    void PaletteImageDblClick(const QPoint & at);
    void rg_GradientModelClick(int index);
    void MidColorCheckClick();
    void CreateButtonClick();
    void SaveButtonClick();
    void LoadButtonClick();
    void OkButtonClick();
    void CancelButtonClick();

    int cellSize() const { return m_cellSize; }
    const ColorPaletteEditor & editor() const { return m_editor; }
    ZBL::Path paletteFile() const { return m_paletteFile; }

    QLabel *        Label1;
    QGroupBox *     FactorBox;
    QLabel *        RedCaption;
    QLabel *        GreenCaption;
    QLabel *        BlueCaption;
    QLabel *        RedLabel;
    QLabel *        GreenLabel;
    QLabel *        BlueLabel;
    QSlider *       RedTrack;
    QSlider *       GreenTrack;
    QSlider *       BlueTrack;
    QGroupBox *     PalettenGroupBox;
    QLabel *        PaletteImage;
    QGroupBox *     StepBox;
    QLabel *        Label4;
    QSpinBox *      PaletteStepSpin;
    QCheckBox *     MidColorCheck;
    QLabel *        MidColorLabel;
    QGroupBox *     rg_GradientModel;
    QRadioButton *  modelButtons[4];
    QPushButton *   OkButton;
    QPushButton *   CancelButton;
    QPushButton *   SaveButton;
    QPushButton *   LoadButton;
    QPushButton *   CreateButton;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;
    void keyPressEvent(QKeyEvent * event) override;

private:
    void trackChange(int channel, QSlider * track, QLabel * label);
    void repaintSeries();
    ZBL::Path startFolder() const;

    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::FileDialogs &     m_files;
    PLATFORM::MessageBoxes &    m_boxes;
    ColorPaletteEditor          m_editor;
    PLATFORM::ChartModel *      m_chart = nullptr;
    int                         m_cellSize = 40;
    bool                        m_midColor = false;
    bool                        m_filling = false;
    ZBL::Path                   m_paletteFile;
};

#endif // POST_PROCESSOR_STYLING_TCOLORPALETTEDLG_H
