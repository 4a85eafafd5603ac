#ifndef GUI_TMORMATERIALSFORM_H
#define GUI_TMORMATERIALSFORM_H

#include <memory>
#include <string>

#include "gui/materials/MaterialListEditor.h"
#include "gui/common/MorViewForm.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace PLATFORM {
class StringGrid;
}

namespace MORVENA {

class MaterialsViewHooks;
class MorConfig;

/*! The project materials view ("Materials"): a grid "No", "Material" of the
    project's materials (the number painted in the material's colour) with
    the commands insert from the databases or a file, copy, remove, edit,
    text edit, import, export, replace, assign and the material table. The
    rows and colours come from MaterialGridModel, the commands from
    MaterialListEditor; the form forwards to them. */
class TMorMaterialsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorMaterialsForm(QWidget * parent = nullptr);
    ~TMorMaterialsForm() override;

    /*! The refresh: refills the grid keeping its selection, sets the
        commands' states and the column widths. */
    void updateView() override;
    void update() { updateView(); }

    /*! Selects \a count rows (one for 0 or less) from \a firstRow, clamped
        to the data rows; then the select and click handlers run. */
    void selectRows(int firstRow, int count);
    /*! The list position of the single selected row, -1 for none (after a
        message for several rows unless \a silent). */
    int selectedMaterial(bool silent) const;
    /*! The database browser's add command. */
    void insertMaterialFile(const std::string & path);

    void FormResize();
    void FormHelp();
    /*! The select-cell handler: the current row's elements highlighted. */
    void matListGridSelectCell();
    /*! The click handler: text edit, import and export by the selected
        material's storage. */
    void matListGridClick();

    void ActionInsertDBExecute();
    void ActionInsertExternalExecute();
    void ActionCopyExecute();
    void ActionRemoveExecute();
    void ActionEditExecute();
    void ActionTexteditExecute();
    void ActionImportExecute();
    void ActionExportExecute();
    void exportDatabaseClick();
    void exportRelativeClick();
    void exportAbsoluteClick();
    void ActionReplaceExecute();
    void ActionAssignExecute();
    void ActionExportMaterialTableExecute();

    /*! The hooks the commands use (null: the main window, its views and
        the material dialogs). */
    void setHooks(MaterialsViewHooks * hooks);
    /*! The settings the commands read (null: the material editor's, those
        of the main window). */
    void setConfig(MorConfig * config);

    QToolBar *              ToolBar1;
    QAction *               ActionInsertDB;
    QAction *               ActionInsertExternal;
    QAction *               ActionCopy;
    QAction *               ActionRemove;
    QAction *               ActionEdit;
    QAction *               ActionTextedit;
    QAction *               ActionImport;
    QAction *               ActionReplace;
    QAction *               ActionAssign;
    QAction *               ActionExportMaterialTable;
    QMenu *                 ItemExport;
    QAction *               exportDatabase;
    QAction *               exportRelative;
    QAction *               exportAbsolute;
    QMenu *                 materialsPopup;
    PLATFORM::StringGrid *  matListGrid = nullptr;

    /*! The mode of the last export sub-item. */
    MaterialListEditor::ExportMode exportMode = MaterialListEditor::TO_USER_DATABASE;

protected:
    void resizeEvent(QResizeEvent * event) override;
    void showEvent(QShowEvent * event) override;

private:
    void fillGrid();
    /*! Selects the rows without running the handlers. */
    void setSelection(int firstRow, int count);
    MaterialListEditor & editor();
    MorConfig & config() const;
    int top() const;
    int bottom() const;

    class MainHooks;
    std::unique_ptr<MainHooks>              m_mainHooks;
    MaterialsViewHooks *                    m_hooks;
    MorConfig *                             m_config = nullptr;
    std::unique_ptr<MaterialListEditor>     m_editor;
    bool                                    m_filling = false;
};

extern TMorMaterialsForm * MorMaterialsForm;

} // namespace MORVENA

#endif // GUI_TMORMATERIALSFORM_H
