#ifndef GUI_TMORCOLROWCHANGEFORM_H
#define GUI_TMORCOLROWCHANGEFORM_H

#include "base/Rectangle.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace MORVENA {

/*! "Edit dimensions of selected elements": the common width of the
    selected columns and height of the selected rows, each with its unit.
    The caller sets selectedRange; after Ok newColWidth and newRowHeight
    hold the new values in the units of colUnitCombo and rowUnitCombo, -1
    where an edit was left empty (no change). */
class TMorColRowChangeForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorColRowChangeForm(QWidget * parent = nullptr);

    /*! Fills the fields from the open project's steps. Throws
        ZBL::Exception while the project has no construction. */
    void formShow() override;
    bool closeQuery(int result) override;

    ZBL::rectangle<int> selectedRange;
    double              newColWidth = -1;
    double              newRowHeight = -1;

    QLabel *    rangeInfoLabel;
    QLineEdit * colEdit;
    QComboBox * colUnitCombo;
    QLineEdit * rowEdit;
    QComboBox * rowUnitCombo;
};

/*! The one instance; null before the main window's first show. */
extern TMorColRowChangeForm * MorColRowChangeForm;

} // namespace MORVENA

#endif // GUI_TMORCOLROWCHANGEFORM_H
