#ifndef GUI_TMORCONDITIONSFORM_H
#define GUI_TMORCONDITIONSFORM_H

#include "gui/MorViewForm.h"

class QTabWidget;
class QTableWidget;

namespace MORVENA {

/*! The conditions view: the pages "Climate", "Boundary", "Initial",
    "Field" and "Contact" with one condition per row, placed by the layout
    manager as "ConditionsForm". This build lists the conditions; the
    editing commands are the conditions editor's. */
class TMorConditionsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorConditionsForm(QWidget * parent = nullptr);
    void updateView() override;

    QTabWidget *    conditionPages;
    QWidget *       TabSheetClimateConds;
    QWidget *       TabSheetBoundaryConds;
    QWidget *       TabSheetInitialConds;
    QWidget *       TabSheetFieldConds;
    QWidget *       TabSheetContactConds;
    QTableWidget *  StringGridClimateConds;
    QTableWidget *  StringGridBoundaryConds;
    QTableWidget *  StringGridInitialConds;
    QTableWidget *  StringGridFieldConds;
    QTableWidget *  StringGridContactConds;

    /*! The caption of the active page ("Climate", "Boundary", ...). */
    std::string activePageCaption() const;
};

extern TMorConditionsForm * MorConditionsForm;

} // namespace MORVENA

#endif // GUI_TMORCONDITIONSFORM_H
