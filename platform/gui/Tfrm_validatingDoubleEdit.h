#ifndef PLATFORM_GUI_TFRM_VALIDATINGDOUBLEEDIT_H
#define PLATFORM_GUI_TFRM_VALIDATINGDOUBLEEDIT_H

#include <functional>
#include <string>

#include <QFrame>

#include "platform/BoundedValueCheck.h"

class QLineEdit;

namespace PLATFORM {

/*! A one-line edit for a number with optional bounds: it checks its text
    at every change, turns light red (255, 119, 119) while the content is
    invalid and shows the reason as its tool tip; the owner hears of changes,
    invalid content and the end of editing (Enter, leaving the edit) through
    the event members. The edit is the child "edt_1". With OnEditingDone
    set, Enter ends the editing and presses no button of the dialog. */
class Tfrm_validatingDoubleEdit : public QFrame {
    Q_OBJECT
public:
    explicit Tfrm_validatingDoubleEdit(QWidget * parent = nullptr);

    /*! Bounds (BoundedValueCheck::BoundMode); an empty message means the
        standard text. The current content is not checked again. */
    void setMinValue(double bound, int mode, const std::string & message);
    void setMaxValue(double bound, int mode, const std::string & message);

    /*! Checks \a v and, when it differs from the stored value, shows it
        (which checks the text again); returns the validity. */
    bool setValue(double v);
    /*! The last number read or set, also while the content is invalid. */
    double value() const { return m_value; }
    bool isValid() const { return m_valid; }

    /*! Enables the frame and the edit; grey text when disabled. */
    void setEnabled(bool enabled);
    /*! The tool tip of frame and edit. */
    void setHint(const std::string & hint);
    std::string hint() const;

    QLineEdit * edit() const { return edt_1; }

    std::string validHint;              ///< the tool tip while the content is valid
    bool        editingDoneDisabled = false;

    std::function<void(Tfrm_validatingDoubleEdit & sender, const std::string & text)>    OnTextChanged;
    std::function<void(Tfrm_validatingDoubleEdit & sender, const std::string & message)> OnInvalid;
    std::function<void(Tfrm_validatingDoubleEdit & sender)>                              OnEditingDone;
    /*! Replaces the bound checks when set: value, message to fill; valid? */
    std::function<bool(Tfrm_validatingDoubleEdit & sender, double value, std::string & message)> OnValidate;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void edt_1Change();
    void validateText();
    bool checkValue(double v, std::string & message);
    void markInvalid(const std::string & message);
    void updateColour();
    void editingDone();

    QLineEdit *         edt_1;
    BoundedValueCheck   m_check;
    double              m_value = 0;
    bool                m_valid = true;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_TFRM_VALIDATINGDOUBLEEDIT_H
