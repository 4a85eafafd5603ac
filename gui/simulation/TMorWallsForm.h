#ifndef GUI_TMORWALLSFORM_H
#define GUI_TMORWALLSFORM_H

#include "gui/simulation/WallListModel.h"
#include "platform/gui/ModalForm.h"

class QListWidget;
class QPushButton;

namespace MORVENA {

/*! The list of wall data, with add, edit and remove, on the working copy
    `walls` (with the boundary conditions' wall references). Created once at
    start, shown modally; the caller loads and applies the model. */
class TMorWallsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorWallsForm(QWidget * parent = nullptr);

    void formShow() override;
    void updateList(int selectRow);
    void addBtnClick();
    void editBtnClick();
    void removeBtnClick();
    int selectedRow() const;

    WallListModel   walls;
    QListWidget *   wallDataGrid;
    QPushButton *   addBtn;
    QPushButton *   editBtn;
    QPushButton *   removeBtn;
};

/*! The one instance; null before the main window's first show. */
extern TMorWallsForm * MorWallsForm;

} // namespace MORVENA

#endif // GUI_TMORWALLSFORM_H
