#ifndef GUI_TMORASSIGNMENTSFORM_H
#define GUI_TMORASSIGNMENTSFORM_H

#include <string>

#include "gui/MorViewForm.h"

class QTableWidget;

namespace MORVENA {

/*! The assignments list view, placed by the layout manager as
    "AssignmentsForm": the assignments of the kind its filter names ("All
    assignments", "Material", "Boundary condition", "Initial condition",
    "Field condition", "Contact condition", "No assignments"). This build
    lists them; the editing commands are the construction editor's. */
class TMorAssignmentsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorAssignmentsForm(QWidget * parent = nullptr);
    void updateView() override;

    /*! Shows the assignments of the kind \a filter names and refreshes. */
    void setFilter(const std::string & filter);
    const std::string & filter() const { return m_filter; }

    QTableWidget * grid() const { return m_grid; }

private:
    QTableWidget *  m_grid;
    std::string     m_filter = "All assignments";
};

extern TMorAssignmentsForm * MorAssignmentsForm;

} // namespace MORVENA

#endif // GUI_TMORASSIGNMENTSFORM_H
