#ifndef POST_PROCESSOR_STYLING_TPOINTSTYLEDIALOG_H
#define POST_PROCESSOR_STYLING_TPOINTSTYLEDIALOG_H

#include <array>
#include <string>

#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/PointStyleSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class KnownTextSpinBox;
class TFrame_DualColorSelection;

namespace PLATFORM {
class ModalRunner;
}

/*! "Point Style Dialog": the pointer of a line series (symbol, sizes,
    fill and line colour, outline) and whether the series shows its line,
    its points or both (PointStyleSettings). Writes into the series only
    on OK. */
class TPointStyleDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    static const int LIST_SIZE = 150;
    static const int SAMPLE_WIDTH = 120;
    static const int SAMPLE_HEIGHT = 80;

    TPointStyleDialog(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TPointStyleDialog() override;

    /*! Edits \a series; a non-empty \a caption replaces the dialog's.
        Returns whether OK wrote a change; Cancel leaves the series alone. */
    bool Execute(PLATFORM::LineSeries & series, const std::string & caption);

    /*! Draws list and sample and clears the changed flag. */
    void formShow() override;

    const PointStyleSettings & settings() const { return m_settings; }

    QLabel *                    SampleImage;
    QGroupBox *                 LineGroup;
    KnownTextSpinBox *          PointLineWidthSpin;
    QComboBox *                 PointLineStyleEdit;
    QCheckBox *                 PointLineVisibleCheck;
    QGroupBox *                 StyleGroup;
    QLabel *                    PointListImage;
    QGroupBox *                 SizeGroup;
    KnownTextSpinBox *          horSizeSpin;
    KnownTextSpinBox *          vertSizeSpin;
    QGroupBox *                 VisibleBox;
    std::array<QRadioButton *, 3> VisibleButtons;
    TFrame_DualColorSelection * frm_dlclrslctn_1;
    QPushButton *               OkBtn;
    QPushButton *               CancelBtn;

public slots:
    void PointLineStyleEditChange();
    void PointLineWidthSpinChange();
    void PointLineVisibleCheckClick();
    void VisibleBoxClick(int visibility);
    void SizeSpinChange();
    void ColorFrameChange();
    /*! A mouse release at (x, y) on the symbol list. */
    void PointListImageMouseUp(int x, int y);

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void ReadSeries(const PLATFORM::LineSeries & series);
    /*! Shows the settings in the controls without handling them as edits. */
    void showSettings();
    void DrawPointerList();
    void DrawSample();

    PLATFORM::ModalRunner & m_runner;
    PointStyleSettings      m_settings;
    bool                    m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_TPOINTSTYLEDIALOG_H
