#ifndef GUI_TMORCONSTRUCTIONFORM_H
#define GUI_TMORCONSTRUCTIONFORM_H

#include <string>
#include <vector>

#include "gui/construction/ConstructionAssigner.h"
#include "gui/construction/ConstructionCommands.h"
#include "gui/construction/ConstructionGrid.h"
#include "gui/construction/ConstructionStatus.h"
#include "gui/common/MorViewForm.h"
#include "platform/TColor.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace PLATFORM {
class Clipboard;
class ModalRunner;
}

namespace MORVENA {

class ConstructionGridView;
class MorBoundaryCond;
class MorContactCond;
class MorFieldCond;
class MorInitialCond;
class MorOutputFile;
class MorOutputFormat;
class MorSelection;
class UndoViewHooks;

/*! The construction view ("Construction/Discretisation"), placed by the
    layout manager as "ConstructionForm": the grid of the open project's
    construction painted in its materials' colours, the selection, the
    highlights other views ask for, the status bar with the selection's
    position and the editable width and height of a single column or row,
    zoom and drawing toggles, the picture export, and the assignment of
    materials, conditions and outputs to the selection (tool bar, context
    menu and the calls of the other views).

    The caches it paints from and the rules of layout, status, sides and
    assignments live in widget-free classes (ConstructionGrid,
    ConstructionLayout, ConstructionStatus, SideRules, ConstructionAssigner,
    ConstructionMenu, ConstructionPicture); the form forwards to them.
    Every change of the project is an undo action on the main window's
    undo list. */
class TMorConstructionForm : public MorViewForm, public AssignmentUi {
    Q_OBJECT
public:
    explicit TMorConstructionForm(QWidget * parent = nullptr);
    ~TMorConstructionForm() override;

    // --- refresh, layout and status ---------------------------------------------

    /*! The refresh of every change: rebuilds the grid and enables the
        editing actions when a construction exists. */
    void updateView() override;
    /*! Keep the aspect ratio unless the construction has one column or one
        row; then rebuilds. */
    void resetAspectRatio();
    void rebuildGrid();
    void layoutGrid();
    void updateStatusBar();

    // --- highlights ----------------------------------------------------------------

    void highlightAssignment(int type, const std::string & name, PLATFORM::TColor colour, bool clearFirst);
    void highlightSelection(const MorSelection & assignment);
    void clearMarking();

    // --- commands ------------------------------------------------------------------

    void percentageComboChange();
    /*! Shift+wheel over the grid: one zoom step; true (handled). */
    bool discGridMouseWheel(bool down);
    void toggleEquidistantExecute();
    void toggleAspectRatioExecute();
    void toggleGridLinesExecute();
    void selectAllExecute();
    void removeMarkingExecute();
    void exportConstructionModelExecute();
    /*! A dimension edit changed (\a edit is widthEdit or heightEdit). */
    void EditDimensionChange(QLineEdit * edit);
    /*! The grid set-up of a new construction (a command of the grid set-up
        dialog, which is not part of this view). */
    void setupNewConstructionExecute();
    bool aspectRatioDown() const { return keepAspectRatio; }

    // --- assignment ----------------------------------------------------------------

    bool canAssign(const std::string & what);
    bool chooseSides(const ZBL::rectangle<int> & rect, int kind, std::bitset<MorSelection::NUM_L> & sides);
    void assignMaterial(const std::string & name);
    void assignBoundaryCond(const std::vector<MorBoundaryCond> & conditions);
    void assignInitialCond(const std::vector<MorInitialCond> & conditions);
    void assignFieldCond(const std::vector<MorFieldCond> & conditions);
    void assignContactCond(const std::vector<MorContactCond> & conditions);
    void assignOutputs(const std::vector<MorOutputFile> & files);
    void createAndAssignOutput(const MorOutputFormat & format);

    /*! Prepares the context menu for a click at the grid's viewport
        position \a pos (selects the clicked cell when it lies outside the
        selection, fills the submenus). */
    void discGridContextPopup(const QPoint & pos);
    void matAssignClick(const std::string & caption);
    /*! The entry at \a position of the condition submenus. */
    void bcAssignClick(int position);
    void icAssignClick(int position);
    void fcAssignClick(int position);
    void kcAssignClick(int position);
    void outputAssignClick(const std::string & caption);
    void assignVoidExecute();

    // --- AssignmentUi ----------------------------------------------------------------

    bool viewVisible() const override;
    bool viewMinimized() const override;
    void showView() override;
    void restoreView() override;
    bool chooseSides(const std::string & info, SideRules::Sides & sides) override;
    bool completeOutputFile(MorOutputFile & file) override;
    void processEvents() override;

    // --- seams ---------------------------------------------------------------------

    /*! Modal dialogs run through \a runner (null: Qt's modal loop). */
    void setModalRunner(PLATFORM::ModalRunner * runner) { m_runner = runner; }
    /*! The picture goes to \a clipboard (null: the system clipboard). */
    void setClipboard(PLATFORM::Clipboard * clipboard) { m_clipboard = clipboard; }

    ConstructionGrid & grid() { return m_grid; }
    const ConstructionGrid & grid() const { return m_grid; }
    /*! Sets the selection (columns and rows, 0-based, inclusive). */
    void setSelection(const ZBL::rectangle<int> & selection);
    /*! The action of that name ("selectAll"); null when none. */
    QAction * action(const std::string & name) const;

    bool    equidistantDrawing = false;
    bool    keepAspectRatio = true;
    bool    showGridLines = true;
    double  zoomPercent = 100;
    bool    hideSelection = false;

    ConstructionGridView *  discGrid;
    QToolBar *              toolBar;
    QToolButton *           toggleEquidistantBtn;
    QToolButton *           toggleGridLinesBtn;
    QToolButton *           toggleAspectRatioBtn;
    QSpinBox *              percentageCombo;
    QWidget *               statusBar;
    QLabel *                statusPanels[4];
    QLabel *                unitLabel;
    QLineEdit *             widthEdit;
    QLineEdit *             heightEdit;
    QMenu *                 gridPopup;
    QMenu *                 assignMenu;
    QMenu *                 matAssignMenu;
    QMenu *                 boundCondMenu;
    QMenu *                 initCondMenu;
    QMenu *                 fieldCondMenu;
    QMenu *                 contCondMenu;
    QMenu *                 fieldOutputMenu;
    QMenu *                 fluxOutputMenu;
    QMenu *                 insertMenu;
    QMenu *                 discMenu;
    QAction *               specialPropertiesMenu;

protected:
    void resizeEvent(QResizeEvent * event) override;
    void showEvent(QShowEvent * event) override;

private:
    QAction * makeAction(const char * name, const char * category, const char * caption, const char * hint,
                         const char * shortcut = "");
    void buildToolBar();
    void buildStatusBar();
    void buildPopup();
    void updatePanelWidths();
    void setStatusEdit(QLineEdit * edit, const std::string & text, bool editable);
    ConstructionAssigner assigner();
    /*! Runs one of the construction commands over the open project and
        shows the changed grid. */
    void runConstructionCommand(void (ConstructionCommands::*command)());
    PLATFORM::ModalRunner & runner();

    ConstructionGrid                    m_grid;
    std::vector<std::pair<std::string, QAction *>> m_actions;
    PLATFORM::ModalRunner *             m_runner = nullptr;
    PLATFORM::Clipboard *               m_clipboard = nullptr;
    bool                                m_settingEdits = false;
    /*! The longest status texts of the construction of these steps. */
    std::vector<double>                 m_widestX, m_widestY;
    ConstructionStatus                  m_widest;
};

extern TMorConstructionForm * MorConstructionForm;

/*! The undo hooks of the views: the main window's, or the open project
    alone while there is no main window. */
UndoViewHooks & mainViewHooks();

} // namespace MORVENA

#endif // GUI_TMORCONSTRUCTIONFORM_H
