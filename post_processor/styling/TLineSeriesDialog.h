#ifndef POST_PROCESSOR_STYLING_TLINESERIESDIALOG_H
#define POST_PROCESSOR_STYLING_TLINESERIESDIALOG_H

#include <array>
#include <memory>

#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/LineSeriesStyleEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class KnownTextSpinBox;
class SixteenColourGrid;

namespace PLATFORM {
class ModalRunner;
}

/*! "Line Series Dialog": stairs, stacking, options, line height and depth,
    line pen and colour of a line series, edited live on the series
    (LineSeriesStyleEditor); Cancel sets the series back. */
class TLineSeriesDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TLineSeriesDialog(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TLineSeriesDialog() override;

    /*! Edits \a series live; returns whether it was changed (false after Cancel). */
    bool Execute(PLATFORM::LineSeries & series);

    /*! The editor of the running Execute (null outside it). */
    LineSeriesStyleEditor * editor() const { return m_editor.get(); }

    QTabWidget *    PageControl;
    QWidget *       TabStyle;
    QWidget *       TabPen;
    QGroupBox *     rg_StairsGroup;
    std::array<QRadioButton *, 3> StairsButtons;
    QGroupBox *     rg_StackedGroup;
    std::array<QRadioButton *, 4> StackedButtons;
    QGroupBox *     OptionsGroup;
    QCheckBox *     chk_DrawArea;
    QCheckBox *     chk_View3D;
    QCheckBox *     chk_Dark3D;
    QCheckBox *     chk_Clickable;
    QCheckBox *     chk_ColorEachPoint;
    QGroupBox *     SizeGroup;
    QSpinBox *      LineHeightSpin;
    QSpinBox *      LineDepthSpin;
    QGroupBox *     LineGroup;
    KnownTextSpinBox * LineWidthEdit;
    QComboBox *     LineStyleEdit;
    QGroupBox *     ColorGroup;
    SixteenColourGrid * CLineColorGrid;
    QLabel *        LineColPanel;
    QPushButton *   ColDlgBtn;
    QPushButton *   OkBtn;
    QPushButton *   CancelBtn;

public slots:
    void StairsGroupClick(int index);
    void StackedGroupClick(int index);
    void OptionClick(int index);
    void LineHeightSpinChange();
    void LineDepthSpinChange();
    void CLineColorGridClick();
    void ColDlgBtnClick();
    void LineWidthEditChange();
    void LineStyleEditChange();

private:
    /*! Shows the editor's series in the controls (with the updating flag set). */
    void showSeries();
    void showPen();
    void showColour();
    void SelectGridColor();
    void edited();

    PLATFORM::ModalRunner &                m_runner;
    std::unique_ptr<LineSeriesStyleEditor> m_editor;
    bool                                   m_updating = false;
};

#endif // POST_PROCESSOR_STYLING_TLINESERIESDIALOG_H
