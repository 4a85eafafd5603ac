#ifndef GUI_CONSTRUCTIONASSIGNER_H
#define GUI_CONSTRUCTIONASSIGNER_H

#include <string>
#include <vector>

#include "base/Rectangle.h"
#include "gui/construction/SideRules.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class ConstructionGrid;
class MorBoundaryCond;
class MorContactCond;
class MorFieldCond;
class MorInitialCond;
class MorOutputFile;
class MorOutputFormat;
class MorProject;
class UndoListManager;
class UndoListViewHooks;
class UndoViewHooks;

/*! What the assignments need of the construction view and its dialogs. */
class AssignmentUi {
public:
    virtual ~AssignmentUi() = default;
    virtual bool viewVisible() const = 0;
    virtual bool viewMinimized() const = 0;
    /*! Shows the hidden view. */
    virtual void showView() = 0;
    /*! Brings the minimised view back to its normal state. */
    virtual void restoreView() = 0;
    /*! The side choice dialog with \a info and the proposal \a sides; true
        after Ok with the chosen sides in \a sides. */
    virtual bool chooseSides(const std::string & info, SideRules::Sides & sides) = 0;
    /*! The create-and-assign dialog for \a file (format name and proposed
        file name set); true after Ok with the file name and grid name set. */
    virtual bool completeOutputFile(MorOutputFile & file) = 0;
    /*! Lets pending window events run (repaints). */
    virtual void processEvents() = 0;
};

/*! The assignment of materials, conditions and output files to the
    selection of the construction view, without widgets. Each operation
    appends records to the end of the project's assignment list and hands
    one undo action to the undo list (createAndAssignOutput two); a refused
    assignment shows its message box and changes nothing. */
class ConstructionAssigner {
public:
    /*! \a grid is the view's material grid and selection, \a undo the undo
        list (null: no undo steps are recorded). */
    ConstructionAssigner(const ConstructionGrid & grid, AssignmentUi & ui, PLATFORM::MessageBoxes & boxes,
                         UndoViewHooks & hooks, UndoListViewHooks & listHooks, UndoListManager * undo);

    /*! The precondition of every assignment of \a what ("materials",
        "boundary conditions", ...): a visible, not minimised view, a
        construction, and a selection inside the grid. */
    bool canAssign(const std::string & what);
    /*! The sides of \a rect for \a kind: the proposal, taken without asking
        for a boundary condition on a one-row or one-column construction,
        otherwise confirmed in the side choice dialog. */
    bool chooseSides(const ZBL::rectangle<int> & rect, SideRules::Kind kind, SideRules::Sides & sides);

    void assignMaterial(const std::string & name);
    void assignBoundaryCond(const std::vector<MorBoundaryCond> & conditions);
    void assignInitialCond(const std::vector<MorInitialCond> & conditions);
    void assignFieldCond(const std::vector<MorFieldCond> & conditions);
    void assignContactCond(const std::vector<MorContactCond> & conditions);
    /*! Each file is assigned as its own format's kind: field outputs to the
        elements, flux outputs to the sides chosen once for all of them,
        one record per chosen side on the edge of the selection it draws.
        Files whose format the project lacks are left out. */
    void assignOutputs(const std::vector<MorOutputFile> & files);
    void createAndAssignOutput(const MorOutputFormat & format);

private:
    /*! One record per condition on the selected elements, one undo step. */
    template <typename Condition>
    void assignToElements(const std::vector<Condition> & conditions, int type, const char * what,
                          const char * enumType, const char * function, const char * failure);
    void append(MorProject & project, const std::vector<MorSelection> & records);

    const ConstructionGrid &    m_grid;
    AssignmentUi &              m_ui;
    PLATFORM::MessageBoxes &    m_boxes;
    UndoViewHooks &             m_hooks;
    UndoListViewHooks &         m_listHooks;
    UndoListManager *           m_undo;
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONASSIGNER_H
