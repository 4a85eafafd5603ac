#ifndef GUI_TMOREDITNUMBERFORM_H
#define GUI_TMOREDITNUMBERFORM_H

#include <string>

#include "base/Unit.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

/*! The number entry dialog: one number with a unit under a caller's title
    and label. While validate is set, the dialog closes (with Ok and with
    Cancel alike) only on a number written with the full stop as decimal
    separator. */
class TMorEditNumberForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorEditNumberForm(QWidget * owner = nullptr);

    bool closeQuery(int result) override;

    bool            validate = false;

    QGroupBox *     GroupBoxEdit;
    QLineEdit *     EditValue;
    QComboBox *     ComboBoxUnit;
    QPushButton *   ButtonOk;
    QPushButton *   ButtonCancel;
};

/*! Asks for a number in a dialog made for this call: \a value and \a unit
    are shown (the units of \a unit's group offered) and, after Ok, hold the
    number as typed and the unit chosen (no conversion); after Cancel they
    are unchanged. Returns the modal result. The dialog runs through
    \a runner (null: Qt's modal loop). */
int editNumberWithUnit(QWidget * owner, double & value, ZBL::Unit & unit, const std::string & title,
                       const std::string & label, PLATFORM::ModalRunner * runner = nullptr);

} // namespace MORVENA

#endif // GUI_TMOREDITNUMBERFORM_H
