#ifndef POST_PROCESSOR_STYLING_TLINETEXTDIALOG_H
#define POST_PROCESSOR_STYLING_TLINETEXTDIALOG_H

#include <string>

#include "platform/FontRecord.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/FontSelection.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace PLATFORM {
class ModalRunner;
}

/*! Edits a one-line text (an axis title) with its font, angle and size.
    The caller sets Text, Font (edited in place), Angle and TitleSize,
    runs Execute() and after OK reads them back; Changed() tells whether
    anything changed. A colour chosen with "Color" reaches the font at
    once and is taken back on Cancel. */
class TLineTextDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TLineTextDialog(const std::string & caption, QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Shows the values and runs the dialog; true after OK. */
    bool Execute();
    bool Changed() const { return m_changed; }

    std::string             Text;
    PLATFORM::FontRecord *  Font = nullptr;     ///< not owned
    int                     Angle = 0;          ///< degrees
    int                     TitleSize = 0;

    QLineEdit *     EditText;
    QGroupBox *     AngleBox;
    QSpinBox *      TitleSizeSpin;
    QComboBox *     FontNameCombo;
    QComboBox *     FontSizeCombo;
    QCheckBox *     BoldCheck;
    QCheckBox *     ItalicCheck;
    QCheckBox *     UnderlCheck;
    QCheckBox *     StrikeCheck;
    QPushButton *   FontDlgBtn;
    QFrame *        ColorPanel;
    QFrame *        ColorShape;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

    /*! The angle rows: 0, 90, 180, 270 and 360 degrees. */
    static int angleRow(int angle);

private:
    void ShowValues();
    void ShowColour();
    /*! Reads the controls into the values; false (with a message, the
        dialog staying open) when the size is no whole number. */
    bool TakeValues();
    void FontDlgBtnClick();
    void OkClick();
    void CancelClick();

    PLATFORM::ModalRunner & m_runner;
    QButtonGroup *          m_angles;
    FontSelection           m_selection;
    PLATFORM::FontRecord    m_shown;            ///< the font as shown
    bool                    m_changed = false;
    bool                    m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_TLINETEXTDIALOG_H
