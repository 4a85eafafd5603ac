/*
 * Declares a modal dialog that works directly on a chart title passed to Execute, together with
 * the controls that show its settings. The work is split between the widgets, which are public,
 * and a TitleEditModel held by value, which callers can read through Model(). Private handlers
 * take the changes of the single controls. Since code also fills those controls, the m_filling
 * flag marks the times when a change does not come from the user.
 */
#ifndef POST_PROCESSOR_STYLING_TTITLEEDITDLG_H
#define POST_PROCESSOR_STYLING_TTITLEEDITDLG_H

#include <functional>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/TitleEditModel.h"

// Forward declarations suffice for classes used here only through pointers or references.
// TitleEditModel is a value member, so its header has to be included.
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class SixteenColourGrid;
class TFrame_Font;
class TitleShapePreview;

namespace PLATFORM {
class ModalRunner;
}

/*! "TitleEditDialog": edits a chart title (text, alignment, font, frame,
    colours, custom top position and transparency) live on the title;
    Cancel puts the title back as it was when the dialog opened. */
class TTitleEditDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    // The runner is kept as a reference, not copied, so it must outlive the dialog.
    TTitleEditDlg(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Edits \a title; true when something was changed and the dialog was
        not cancelled. */
    bool Execute(PLATFORM::ChartTitle & title, std::function<void()> onEdit = std::function<void()>());

    // Plain pointers without initialisers: they hold no usable value until the constructor has set
    // them.
    QTabWidget *        PageControl;
    QPlainTextEdit *    TitleTextMemo;
    QMenu *             MemoPop;
    QAction *           CopyItem;
    QAction *           CutItem;
    QAction *           PasteItem;
    QGroupBox *         AlignBox;
    QRadioButton *      AlignLeft;
    QRadioButton *      AlignCenter;
    QRadioButton *      AlignRight;
    TFrame_Font *       frm_fnt_1;
    QGroupBox *         LineStyleBox;
    QSpinBox *          LineWidthEdit;
    QComboBox *         LineStyleEdit;
    QGroupBox *         ColorBox;
    TitleShapePreview * TitleShape;
    SixteenColourGrid * CLineColorGrid;
    QGroupBox *         FrameBox;
    QCheckBox *         FrameVisibleCheck;
    QSlider *           TopTrack;
    QLineEdit *         TopEdit;
    QCheckBox *         CustomPosCheck;
    QCheckBox *         TransparentCheck;
    QSlider *           TransparencyTrack;
    QLineEdit *         TransparencyEdit;
    QPushButton *       OkButton;
    QPushButton *       CancelButton;

    const TitleEditModel & Model() const { return m_model; }

private:
    void ShowTitle();
    void EnableFrameControls(bool on);
    void SelectFrameColor(PLATFORM::TColor colour);
    void SelectBackColor(PLATFORM::TColor colour);
    void showFramePen();
    void updatePreview();

    // These are ordinary member functions, not declared as slots, so connections have to use
    // function pointers or lambdas; a string-based SLOT() would not find them.
    void MemoChange();
    void AlignClick(int row);
    void FontChange();
    void ColorGridChange();
    void FrameVisibleClick();
    void LineStyleChange();
    void LineWidthChange();
    void CopyClick();
    void CutClick();
    void PasteClick();
    void TopTrackChange();
    void TopEditChange();
    void CustomPosClick();
    void TransparentClick();
    void TransparencyTrackChange();
    void TransparencyEditChange();
    void OkClick();
    void CancelClick();

    PLATFORM::ModalRunner & m_runner;
    TitleEditModel          m_model;
    bool                    m_copied = false;
    bool                    m_filling = false;  ///< controls are filled from code
};

#endif // POST_PROCESSOR_STYLING_TTITLEEDITDLG_H
