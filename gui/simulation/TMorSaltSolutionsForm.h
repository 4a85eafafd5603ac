#ifndef GUI_TMORSALTSOLUTIONSFORM_H
#define GUI_TMORSALTSOLUTIONSFORM_H

#include <vector>

#include "model/MorSolutionDefinition.h"
#include "platform/gui/ModalForm.h"

class QListWidget;
class QPushButton;

namespace MORVENA {

/*! The list of the project's salt solution definitions with add, edit and
    remove, on the working copy `definitions`. A definition that a
    condition of the project refers to is not removed. Created once at
    start, shown modally. */
class TMorSaltSolutionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSaltSolutionsForm(QWidget * parent = nullptr);

    void formShow() override;
    void updateList(int selectRow);
    void addBtnClick();
    void editBtnClick();
    void removeBtnClick();
    int selectedRow() const;

    std::vector<MorSolutionDefinition> definitions;
    QListWidget *   grid;
    QPushButton *   addBtn;
    QPushButton *   editBtn;
    QPushButton *   removeBtn;
};

/*! The one instance; null before the main window's first show. */
extern TMorSaltSolutionsForm * MorSaltSolutionsForm;

} // namespace MORVENA

#endif // GUI_TMORSALTSOLUTIONSFORM_H
