#ifndef GUI_CONSTRUCTIONCOMMANDS_H
#define GUI_CONSTRUCTIONCOMMANDS_H

#include <string>
#include <vector>

#include "base/Rectangle.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class ConstructionGrid;
class MorAssignments;
class MorDisc;
class MorProject;
class UndoListManager;
class UndoViewHooks;

/*! The values of the grid set-up dialog: the construction type (0 to 4),
    the depth in the unit named \a zUnit, the inclination and the pie slice
    angle in degrees, and in new mode the column widths and row heights in
    metres. */
struct GridSetupValues {
    int                 type = 3;
    double              depth = 1;
    std::string         zUnit = "m";
    double              orientationAngle = 0;
    double              pieSliceAngle = 360;
    std::vector<double> colWidths;
    std::vector<double> rowHeights;
};

/*! What the column, row and discretisation commands ask of their dialogs.
    Lengths are in metres. Each call returns false for Cancel. */
class ConstructionCommandUi {
public:
    virtual ~ConstructionCommandUi() = default;
    /*! The discretisation dialog for the run \a selection of \a rangeSize;
        true after Ok with the new element widths (heights) in \a widths. */
    virtual bool discretise(const ZBL::rectangle<int> & selection, double rangeSize, bool xDirection,
                            std::vector<double> & widths) = 0;
    /*! The number entry dialog with \a value in \a unit; true after Ok with
        the entered value and its unit. */
    virtual bool editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                                    const std::string & label) = 0;
    /*! The column and row change dialog for \a selection; true after Ok
        with the new width and height in metres, -1 for "no change", and
        the units they were entered in. */
    virtual bool changeColumnsAndRows(const ZBL::rectangle<int> & selection, double & width, double & height,
                                      std::string & widthUnit, std::string & heightUnit) = 0;
    /*! The automatic discretisation dialog; true after Ok with the new
        assignments and steps (metres). */
    virtual bool autoDiscretise(MorAssignments & assignments, std::vector<double> & columnWidths,
                                std::vector<double> & rowHeights) = 0;
    /*! The notice shown before a new construction replaces the existing one. */
    virtual void newConstructionNotice() = 0;
    /*! The grid set-up dialog, new (\a newConstruction) or edit mode, with
        \a values as the edit mode's start; true after Ok with the results. */
    virtual bool setupGrid(bool newConstruction, GridSetupValues & values) = 0;
};

/*! The commands of the construction view that change its columns and rows,
    without widgets: discretising, merging, removing the discretisation,
    automatic discretisation, inserting and deleting, changing widths and
    heights, and the flips of the main window. Each change is one undo step
    (an UndoDiscretise holding the assignments and steps before it), marks
    the project modified and rebuilds the view's grid; a refusal shows its
    message box and changes nothing, and so does Cancel in a dialog. All
    commands do nothing while no project is open. */
class ConstructionCommands {
public:
    /*! \a grid is the view's material grid and selection (kept up to date
        by the view), \a undo the undo list (null: no steps are recorded). */
    ConstructionCommands(ConstructionGrid & grid, ConstructionCommandUi & ui, PLATFORM::MessageBoxes & boxes,
                         UndoViewHooks & hooks, UndoListManager * undo);

    /*! Whether the selected columns (rows) may be discretised or merged:
        every row (column) of the whole grid holds one material across them.
        Shows the refusal; throws ZBL::Exception for a selection outside the
        material grid. */
    bool checkXDiscretizationPossible();
    bool checkYDiscretizationPossible();

    /*! "Setup new construction...": a new discretisation from the grid set-up
        dialog; assignments and both undo lists are emptied. */
    void setupNewConstruction();
    /*! "Edit construction...": depth, inclination and pie slice angle; a
        changed depth is one undo step "Change element dimension". */
    void editConstruction();

    /*! The construction type of a discretisation (0 to 4). */
    static int constructionType(const MorDisc & disc);
    /*! The edit mode's start values of a discretisation. */
    static GridSetupValues editValues(const MorDisc & disc);
    /*! Writes new-mode results into \a disc after clearing it; false for a
        type outside 0..4 (the discretisation then stays cleared). */
    static bool applyNewConstruction(MorDisc & disc, const GridSetupValues & values);

    void discretiseX();
    void discretiseY();
    /*! Merges the selected columns (rows) into one; nothing for one. */
    void mergeColumns();
    void mergeRows();
    /*! Merges all neighbouring columns and rows of equal materials. */
    void removeDiscretisation();
    void autoDiscretise();

    void insertLeft();
    void insertRight();
    void insertTop();
    void insertBottom();
    void insertColumn(int column, bool left);
    void insertRow(int row, bool above);

    /*! Deletes the selected columns (rows); refused for the last one. */
    void deleteSelectedColumns();
    void deleteSelectedRows();

    /*! "Change width/height...": the new width and height for every selected
        column and row, as one undo step "Change element dimension". */
    void widthHeightEdit();

    /*! Reverses the columns (rows) of \a project, with its assignments and
        their LEFT and RIGHT (TOP and BOTTOM) sides, as one undo step. */
    static void flip(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo, bool xDirection);

    /*! Narrows every assignment on exactly one side to the one column or
        row of that side. */
    static void collapseSideAssignments(MorAssignments & assignments);

    /*! Removes the columns (rows) first..last and the assignments left
        without columns (rows); a construction left without columns (rows)
        gets one of 0.1 m. No undo step. */
    static void deleteColumns(MorProject & project, int first, int last);
    static void deleteRows(MorProject & project, int first, int last);

private:
    bool checkDiscretisation(bool xDirection);
    void discretise(bool xDirection);
    void merge(bool xDirection);
    void insert(int index, bool before, bool xDirection);
    void deleteSelected(bool xDirection);
    /*! Adds an UndoDiscretise of the project's current state. */
    void recordStep(MorProject & project, const char * description = nullptr);
    void changed(MorProject & project);

    ConstructionGrid &          m_grid;
    ConstructionCommandUi &     m_ui;
    PLATFORM::MessageBoxes &    m_boxes;
    UndoViewHooks &             m_hooks;
    UndoListManager *           m_undo;
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONCOMMANDS_H
