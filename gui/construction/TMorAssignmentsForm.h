#ifndef GUI_TMORASSIGNMENTSFORM_H
#define GUI_TMORASSIGNMENTSFORM_H

#include <string>
#include <vector>

#include "gui/common/MorViewForm.h"
#include "model/MorSelection.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace MORVENA {

class MorBoundaryCond;
class MorFieldCond;
class MorInitialCond;
class UndoViewHooks;

/*! The assignments list view "Assignments/Selections", placed by the layout
    manager as "AssignmentsForm": the project's assignments of the kind its
    filter names, and below them the selected one's kind, name, range and
    sides, its material exchange or the text replacement in the names. Every
    change of the list is one undo step and marks the project modified; the
    rules are AssignmentsListModel's. */
class TMorAssignmentsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorAssignmentsForm(QWidget * parent = nullptr);

    /*! Rebuilds the filter entries and the list, keeping the filter and the
        selected rows where they still exist. Nothing without a project. */
    void updateView() override;

    /*! Selects the filter entry of an assignment kind (0 to 6 the kinds, 8
        "No assignments", other values "All assignments") when the entry
        exists and is not selected yet. */
    void setFilter(int type);
    /*! The same by the entry's text. */
    void setFilter(const std::string & entry);
    /*! The selected filter entry. */
    std::string filter() const;

    /*! Shows the row of the first shown record equal to \a assignment alone
        selected (the last row when it is not shown). */
    void selectAssignment(const MorSelection & assignment);
    void selectFirstAssignment(const std::vector<MorSelection> & assignments);

    // handlers
    void filterComboChange();
    void assignGridClick();
    void eraseAssignmentExecute();
    void rangeTopLeftEditExit();
    void rangeBottomRightEditExit();
    void replaceButtonClick();
    void locationCheckBoxChecked();
    /*! The info panel for row \a row of the list. */
    void showAssignmentInfo(int row);
    /*! Lays the window out for its size: the layout manager takes the new
        geometry; the info group keeps its height at the bottom, the filter
        list stretches to the right margin, grid and info group take the
        width less both margins, the grid fills the height above the info
        group (keeping the gap), its column the grid's client width less 2. */
    void FormResize();

    /*! The undo actions get \a hooks (null: the main window's). */
    void setUndoHooks(UndoViewHooks * hooks) { m_hooks = hooks; }

    /*! The rename functions the editors call after a definition got a new
        name (names only; no undo step, not modified). */
    static void renameMaterialAssignments(const std::string & oldName, const std::string & newName);
    static void renameBoundaryCondAssignments(const MorBoundaryCond & oldCond, const MorBoundaryCond & newCond);
    static void renameInitialCondAssignments(const MorInitialCond & oldCond, const MorInitialCond & newCond);
    static void renameFieldCondAssignments(const MorFieldCond & oldCond, const MorFieldCond & newCond);
    static void renameContactCondAssignments(const std::string & oldName, const std::string & newName);
    static void renameOutputAssignments(const std::string & oldName, const std::string & newName);

    std::vector<MorSelection>   shownAssignments;   ///< copies of the shown records, row by row

    QComboBox *     filterCombo;
    QTableWidget *  assignGrid;
    QGroupBox *     grp_info;
    QLabel *        typeCaption;
    QLabel *        typeLabel;
    QLabel *        nameLabel;
    QLabel *        condTypeCaption;
    QLabel *        condTypeLabel;
    QLabel *        rangeCaption;
    QLineEdit *     rangeTopLeftEdit;
    QLineEdit *     rangeBottomRightEdit;
    QLabel *        locationCaption;
    QCheckBox *     leftCheckBox;
    QCheckBox *     rightCheckBox;
    QCheckBox *     topCheckBox;
    QCheckBox *     bottomCheckBox;
    QComboBox *     materialNameCombo;
    QLineEdit *     renameSearchEdit;
    QLineEdit *     renameReplaceEdit;
    QPushButton *   replaceButton;
    QAction *       eraseAssignment;

protected:
    /*! Refreshes the list. */
    void showEvent(QShowEvent * event) override;
    /*! FormResize(). */
    void resizeEvent(QResizeEvent * event) override;

private:
    /*! The grid's selected rows, first and last (-1, -1 for none). */
    void selectedRows(int & top, int & bottom) const;
    void selectRows(int top, int bottom);
    /*! The record of the current row, false for none. */
    bool currentRecord(MorSelection & record) const;
    void editRange(bool topLeft);
    UndoViewHooks & hooks();

    UndoViewHooks * m_hooks = nullptr;
    QLabel *        m_filterLabel = nullptr;
    int             m_infoHeight = 0;       ///< the info group's height, kept at every size
    int             m_gridTop = 0;          ///< the grid's top edge, below the filter
    bool            m_resizing = false;     ///< within FormResize()
};

extern TMorAssignmentsForm * MorAssignmentsForm;

} // namespace MORVENA

#endif // GUI_TMORASSIGNMENTSFORM_H
