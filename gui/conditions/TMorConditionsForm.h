#ifndef GUI_TMORCONDITIONSFORM_H
#define GUI_TMORCONDITIONSFORM_H

#include <memory>
#include <string>

#include "gui/conditions/ConditionGridModel.h"
#include "gui/common/MorViewForm.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace PLATFORM {
class ModalRunner;
class StringGrid;
}

namespace MORVENA {

class ConditionListEditor;
class ConditionsViewHooks;
class MorConfig;

/*! The conditions view ("Conditions"): the pages "Climate", "Boundary",
    "Initial", "Field" and "Contact", each with a grid of the project's
    conditions of that kind ("No", "Type", "Name", the number painted in the
    type's colour), and the commands New, Create copy, Remove, Edit, Assign
    condition, Import climate data and the indoor climate from the outside
    generator. The rows and colours come from ConditionGridModel, the
    commands from ConditionListEditor; the form forwards to them. */
class TMorConditionsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorConditionsForm(QWidget * parent = nullptr);
    ~TMorConditionsForm() override;

    /*! The refresh: refills the five grids (keeping their selections),
        sets the commands' states and the column widths. */
    void updateView() override;
    void update() { updateView(); }

    /*! Selects \a count rows (one for 0 or less) from \a firstRow of
        \a grid, clamped to its data rows. */
    void selectRows(PLATFORM::StringGrid * grid, int firstRow, int count);
    /*! The grid of a page, and the page of the active tab. */
    PLATFORM::StringGrid * grid(ConditionGridModel::Page page) const;
    ConditionGridModel::Page activePage() const;
    /*! Makes \a page the active tab. */
    void setActivePage(ConditionGridModel::Page page);
    /*! The caption of the active page ("Climate", "Boundary", ...). */
    std::string activePageCaption() const;

    void updateActionStates();
    void FormResize();
    void conditionPagesChange();
    /*! F1: the help topic of the focused control, else "ViewMorConditionsForm". */
    void FormHelp();

    void newConditionExecute();
    void copyConditionExecute();
    void removeConditionExecute();
    void editConditionExecute();
    void assignConditionExecute();
    void importClimaCondsExecute();
    void act_createIndoorClimateExecute();
    /*! The click on the grid of \a page: highlights the current row's
        condition in the construction view. */
    void gridClick(ConditionGridModel::Page page);

    /*! Modal dialogs run through \a runner (null: Qt's modal loop). */
    void setModalRunner(PLATFORM::ModalRunner * runner) { m_runner = runner; }
    /*! The settings the notices and the generator read (null: the
        program's). */
    void setConfig(MorConfig * config) { m_config = config; }
    /*! The hooks the commands use (null: the main window and its views). */
    void setHooks(ConditionsViewHooks * hooks);

    QToolBar *              ToolBar1;
    QToolButton *           tbtn_newCondition;
    QToolButton *           tbtn_copyCondition;
    QToolButton *           tbtn_removeCondition;
    QToolButton *           tbtn_editCondition;
    QToolButton *           tbtn_assignCondition;
    QToolButton *           tbtn_importClimaConds;
    QToolButton *           tbtn_createIndoorClimate;
    QAction *               newCondition;
    QAction *               copyCondition;
    QAction *               removeCondition;
    QAction *               editCondition;
    QAction *               assignCondition;
    QAction *               importClimaConds;
    QAction *               act_createIndoorClimate;
    QMenu *                 conditionPopup;
    QTabWidget *            conditionPages;
    QWidget *               TabSheetClimateConds;
    QWidget *               TabSheetBoundaryConds;
    QWidget *               TabSheetInitialConds;
    QWidget *               TabSheetFieldConds;
    QWidget *               TabSheetContactConds;
    PLATFORM::StringGrid *  StringGridClimateConds = nullptr;
    PLATFORM::StringGrid *  StringGridBoundaryConds = nullptr;
    PLATFORM::StringGrid *  StringGridInitialConds = nullptr;
    PLATFORM::StringGrid *  StringGridFieldConds = nullptr;
    PLATFORM::StringGrid *  StringGridContactConds = nullptr;

protected:
    void resizeEvent(QResizeEvent * event) override;
    void showEvent(QShowEvent * event) override;

private:
    void fillGrid(ConditionGridModel::Page page);
    ConditionListEditor & editor();
    MorConfig & config() const;
    PLATFORM::ModalRunner & runner() const;

    class MainHooks;
    std::unique_ptr<MainHooks>              m_mainHooks;
    ConditionsViewHooks *                   m_hooks;
    std::unique_ptr<ConditionListEditor>    m_editor;
    PLATFORM::ModalRunner *                 m_runner = nullptr;
    MorConfig *                             m_config = nullptr;
    bool                                    m_inPageChange = false;
};

extern TMorConditionsForm * MorConditionsForm;

} // namespace MORVENA

#endif // GUI_TMORCONDITIONSFORM_H
