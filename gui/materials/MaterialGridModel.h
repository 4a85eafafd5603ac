#ifndef GUI_MATERIALGRIDMODEL_H
#define GUI_MATERIALGRIDMODEL_H

#include <array>
#include <string>
#include <vector>

#include "gui/conditions/ConditionGridModel.h"
#include "platform/TColor.h"

namespace MORVENA {

class MaterialDescription;
class MorProject;

/*! The grid of the project materials view without widgets: the rows "No",
    "Material", the colours of a cell, the states of the view's commands and
    the semicolon table of the materials' basic parameters. Grid row r shows
    the material at list position r - 1. Texts are UTF-8. */
class MaterialGridModel {
public:
    typedef std::array<std::string, 2> Row;
    typedef ConditionGridModel::CellColours CellColours;
    typedef ConditionGridModel::Rows Rows;

    /*! The name cell of the one row of an empty list. */
    static const char * const NO_MATERIALS;
    /*! The header line of the material table. */
    static const char * const TABLE_HEADER;

    /*! The number of project materials; 0 without project. */
    static std::size_t count(const MorProject * project);
    /*! Header row and data rows; "", "No materials yet" for an empty list or
        without project. */
    static std::vector<Row> rows(const MorProject * project);

    /*! The colours of cell (\a col, \a row) whose name cell reads \a name:
        the number cell in the colour of the first material of that name
        (white when there is none), the other cells in the view's
        alternating rows, selected rows white on dark blue, the empty
        list's row grey. */
    static CellColours cellColours(const MorProject * project, int col, int row, const std::string & name,
                                   bool selected);

    /*! Which commands a project and its list enable. */
    struct ActionStates {
        bool copy = false;      ///< also edit, remove, assign and replace
        bool insert = false;    ///< both insert commands
    };
    static ActionStates actionStates(const MorProject * project);

    /*! What a click on a material enables: text edit and import for a
        file reference, the export menu for a material without file path. */
    struct StorageStates {
        bool textEdit = false;
        bool import = false;
        bool exportMenu = false;
    };
    static StorageStates storageStates(const MaterialDescription * selected);

    /*! The name a copy of \a name receives among the project's display
        names. */
    static std::string copyName(const MorProject & project, const std::string & name);

    /*! The table of the basic parameters of every material: the header line
        and one line per material, fields separated by ';', each line ended
        by '\n'. The name is quoted (quotes doubled), a missing parameter is
        "No", numbers are written in fixed units with six significant digits,
        independent of the locale. */
    static std::string materialTable(const std::vector<MaterialDescription> & materials);
    /*! The material's own name in English, else in any language it has. */
    static std::string englishName(const MaterialDescription & material);
};

} // namespace MORVENA

#endif // GUI_MATERIALGRIDMODEL_H
