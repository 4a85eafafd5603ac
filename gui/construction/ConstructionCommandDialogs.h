#ifndef GUI_CONSTRUCTIONCOMMANDDIALOGS_H
#define GUI_CONSTRUCTIONCOMMANDDIALOGS_H

#include "gui/construction/ConstructionCommands.h"

class QWidget;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

/*! The dialogs of the construction commands in the program: the number
    entry dialog asks for inserted widths and heights, the discretisation
    dialog for the new elements of a run, the automatic discretisation, grid
    set-up and column/row change dialogs for theirs, and the notice before a
    new construction. The main window's instances are used where they
    exist. */
class ConstructionCommandDialogs : public ConstructionCommandUi {
public:
    /*! \a owner owns the dialogs; \a runner runs them (null: Qt's loop). */
    ConstructionCommandDialogs(QWidget * owner, PLATFORM::ModalRunner * runner);

    bool discretise(const ZBL::rectangle<int> & selection, double rangeSize, bool xDirection,
                    std::vector<double> & widths) override;
    bool editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                            const std::string & label) override;
    bool changeColumnsAndRows(const ZBL::rectangle<int> & selection, double & width, double & height,
                              std::string & widthUnit, std::string & heightUnit) override;
    bool autoDiscretise(MorAssignments & assignments, std::vector<double> & columnWidths,
                        std::vector<double> & rowHeights) override;
    void newConstructionNotice() override;
    bool setupGrid(bool newConstruction, GridSetupValues & values) override;

private:
    PLATFORM::ModalRunner & runner();

    QWidget *               m_owner;
    PLATFORM::ModalRunner * m_runner;
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONCOMMANDDIALOGS_H
