#ifndef GUI_MATERIALLISTEDITOR_H
#define GUI_MATERIALLISTEDITOR_H

#include <string>

namespace ZBL {
class Path;
}

namespace MORVENA {

class MaterialDescription;
class MaterialsViewHooks;
class MorConfig;
class UndoListManager;
class UndoListViewHooks;

/*! The commands of the project materials view without widgets: insert from
    the database or a file, copy, remove, edit, text edit, assign, replace,
    export to a material file, import into the project and the material
    table. Each command works on the open project, pushes its undo action
    (insert, copy, remove, edit, replace), marks the project modified (which
    refreshes the view) and then selects its rows. A selection is given as
    its top and bottom grid rows; row r shows list position r - 1. Message
    boxes and file dialogs are the process's (PLATFORM::GuiServices). */
class MaterialListEditor {
public:
    /*! The export targets of the "Export material file" menu. */
    enum ExportMode { TO_USER_DATABASE, RELATIVE_TO_PROJECT, ABSOLUTE_PATH };

    /*! \a listHooks are handed to the undo actions and must outlive them;
        \a undo may be null (no undo steps). */
    MaterialListEditor(MaterialsViewHooks & hooks, UndoListViewHooks & listHooks, MorConfig & config,
                       UndoListManager * undo);

    /*! The list position of the single selected row; -1 without project,
        for a row without material, and for several rows (after the message
        "You can only work with one material at a time. Please select only
        one material!" unless \a silent). */
    int selectedMaterial(int top, int bottom, bool silent) const;

    /*! The database browser; each material it adds is inserted. */
    void insertFromDatabase();
    /*! Appends the material of a database file (\a path may begin with a
        placeholder, which the stored reference keeps); nothing for a path
        that names no file; the error "Material filename not valid\n" and the
        path when the file holds no material. Read errors are thrown. */
    bool insertMaterialFile(const std::string & path);
    /*! "Select material file", then the chosen file appended as a reference
        to its absolute path; read errors are reported and insert nothing. */
    bool insertExternalFile();
    /*! A copy of the single selected row, embedded and uniquely named. */
    bool copyMaterial(int top, int bottom);
    /*! Removes the selected rows' materials and the material assignments of
        names that no remaining material bears; true when any was removed. */
    bool removeMaterials(int top, int bottom);
    /*! The material editor on the single selected row; true when the
        project took the edit. */
    bool editMaterial(int top, int bottom);
    /*! The selected reference's file in the text editor. */
    void textEdit(int top, int bottom);
    /*! The single selected row's material to the construction view's
        selection. Throws std::runtime_error for a row without material. */
    void assign(int top, int bottom);
    /*! A click on row \a row: the assignments filter and the row's elements
        highlighted in its colour. */
    void click(int row);

    /*! The selected material replaced by the material of a chosen file. */
    bool replaceMaterial(int top, int bottom);
    /*! The selected embedded material written to a chosen material file,
        becoming a reference to it. */
    bool exportMaterial(int top, int bottom, ExportMode mode);
    /*! The selected reference's data kept in the project file. */
    bool importMaterial(int top, int bottom);
    /*! The material table on the clipboard; false without materials. */
    bool copyMaterialTable();

    static const char * const INFO_CAPTION;     ///< "Morvena Info"

private:
    /*! Appends \a m with its undo step, marks the project modified and
        selects the new row. */
    void append(const MaterialDescription & m);
    /*! The project material at \a index replaced wholly by \a m with its
        undo step and renamed assignments, then selected. */
    void change(unsigned int index, const MaterialDescription & m);
    /*! The selection's row after the refresh (the project marked modified). */
    void reselect(int index);
    void error(const std::string & text) const;
    ZBL::Path resolved(const ZBL::Path & path) const;

    MaterialsViewHooks &    m_hooks;
    UndoListViewHooks &     m_listHooks;
    MorConfig &             m_config;
    UndoListManager *       m_undo;
};

} // namespace MORVENA

#endif // GUI_MATERIALLISTEDITOR_H
