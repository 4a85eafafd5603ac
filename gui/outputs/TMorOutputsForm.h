#ifndef GUI_TMOROUTPUTSFORM_H
#define GUI_TMOROUTPUTSFORM_H

#include <memory>
#include <string>

#include "gui/common/MorViewForm.h"
#include "gui/outputs/OutputsViewModel.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace PLATFORM {
class StringGrid;
}

namespace MORVENA {

class OutputListEditor;
class OutputsViewHooks;

/*! The outputs view ("Outputs"): the pages "Output Files", "Formats/Types"
    and "Grids/Schedules" with grids of the project's output files, formats
    and grids (the number column painted in the colour of the format's
    quantity, flux rows tinted), and the commands New, Copy, Remove, Edit,
    Assign, Visualize, Wizard and the global output time unit. Rows and
    colours come from OutputsViewModel, the commands from OutputListEditor;
    the form forwards to them. */
class TMorOutputsForm : public MorViewForm {
    Q_OBJECT
public:
    typedef OutputsViewModel::Page Page;

    explicit TMorOutputsForm(QWidget * parent = nullptr);
    ~TMorOutputsForm() override;

    /*! The refresh: refills the grids (keeping their selections, clamped),
        sets the commands' states and the column widths. */
    void updateView() override;
    void update() { updateView(); }

    /*! Whether the page "Output Files" is active. */
    bool filesPageActive() const;
    Page activePage() const;
    void setActivePage(Page page);
    PLATFORM::StringGrid * grid(Page page) const;
    /*! Selects rows \a first to \a last of \a g over all columns, the
        first current; scrolls only to bring a first row into view that is
        not shown at all. */
    static void setRowsSelected(PLATFORM::StringGrid & g, int first, int last);

    /*! Selects rows \a first .. \a first + \a count - 1 (one for a count of 0
        or less, clamped to the grid) of the active page's grid over all its
        columns (setRowsSelected). */
    void selectRows(int first, int count);

    void updateActionStates();
    void FormResize();
    void FormHelp();
    void PageControlOutputsChange();
    /*! The click on a grid: highlights the current row's output in the
        construction view. */
    void StringGridClick();

    void ActionNewExecute();
    void ActionCopyExecute();
    void ActionRemoveExecute();
    void ActionEditExecute();
    void ActionAssignExecute();
    void ActionVisualizeExecute();
    void ActionWizardExecute();
    void ButtonSetTimeUnitClick();

    /*! The hooks the commands use (null: the main window and its views). */
    void setHooks(OutputsViewHooks * hooks);

    QToolBar *              ToolBar1;
    QToolButton *           ButtonSetTimeUnit;
    QAction *               ActionNew;
    QAction *               ActionRemove;
    QAction *               ActionCopy;
    QAction *               ActionEdit;
    QAction *               ActionAssign;
    QAction *               ActionVisualize;
    QAction *               ActionWizard;
    QMenu *                 gridPopup;
    QTabWidget *            PageControlOutputs;
    QWidget *               TabSheetFiles;
    QWidget *               TabSheetFormats;
    QWidget *               TabSheetGrids;
    PLATFORM::StringGrid *  StringGridFiles = nullptr;
    PLATFORM::StringGrid *  StringGridFormats = nullptr;
    PLATFORM::StringGrid *  StringGridGrids = nullptr;

protected:
    void resizeEvent(QResizeEvent * event) override;
    void showEvent(QShowEvent * event) override;

private:
    void fillGrid(Page page);
    OutputListEditor & editor();
    /*! The selection of the active page's grid. */
    void selection(int & top, int & bottom) const;

    class MainHooks;
    std::unique_ptr<MainHooks>          m_mainHooks;
    OutputsViewHooks *                  m_hooks;
    std::unique_ptr<OutputListEditor>   m_editor;
};

extern TMorOutputsForm * MorOutputsForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTSFORM_H
