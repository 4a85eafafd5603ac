#ifndef GUI_TMORMATERIALSFORM_H
#define GUI_TMORMATERIALSFORM_H

#include "gui/MorViewForm.h"

class QTableWidget;

namespace MORVENA {

/*! The project materials view: one project material per row, placed by
    the layout manager as "MaterialsForm". This build lists the materials;
    the editing commands are the material editor's. */
class TMorMaterialsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorMaterialsForm(QWidget * parent = nullptr);
    void updateView() override;
    QTableWidget * grid() const { return m_grid; }

private:
    QTableWidget * m_grid;
};

extern TMorMaterialsForm * MorMaterialsForm;

} // namespace MORVENA

#endif // GUI_TMORMATERIALSFORM_H
