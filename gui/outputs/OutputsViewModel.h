#ifndef GUI_OUTPUTSVIEWMODEL_H
#define GUI_OUTPUTSVIEWMODEL_H

#include <string>
#include <vector>

#include "platform/TColor.h"

namespace MORVENA {

class MorOutputFormat;
class MorProject;

/*! The grids of the outputs view without widgets: the pages of output
    files ("No", "Filename", "Output Format", "Output Grid"), of formats
    ("No", "Name", "Type", "Quantity", "[Time]", "[Value]") and of grids
    ("No", "Name"), their rows and placeholder rows, the colours of a cell
    (the number column in the colour of the format's quantity, flux rows
    tinted), the column widths for a client width and the states of the
    view's commands. Texts are UTF-8. */
class OutputsViewModel {
public:
    /*! The pages in tab order. */
    enum Page { FILES, FORMATS, GRIDS, NUM_PAGES };

    typedef std::vector<std::string> Row;

    /*! The column-1 texts of an empty list's one row. */
    static const char * const NO_FILES;     ///< "No output specified yet"
    static const char * const NO_FORMATS;   ///< "No formats specified yet"
    static const char * const NO_GRIDS;     ///< "No grids specified yet"

    /*! 4, 6 and 2 columns. */
    static int columnCount(Page page);
    /*! The placeholder text of the page's empty list. */
    static const char * placeholder(Page page);
    /*! The header row. */
    static Row header(Page page);

    /*! The size of the page's list; 0 without project. */
    static std::size_t count(const MorProject * project, Page page);
    /*! The name of the entry at \a index of the page's list. */
    static const std::string & name(const MorProject & project, Page page, std::size_t index);
    /*! Header row and data rows; one placeholder row for an empty list or
        without project. */
    static std::vector<Row> rows(const MorProject * project, Page page);

    /*! The Quantity column of a format: the description of its quantity,
        "(unknown)" for a negative quantity or a failing lookup. */
    static std::string quantityText(const MorOutputFormat & format);
    /*! The colour of a field (type 0) or flux quantity; white outside the
        tables. */
    static PLATFORM::TColor quantityColour(int type, int quantity);

    /*! Background and text of a cell. */
    struct CellColours {
        PLATFORM::TColor background;
        PLATFORM::TColor text;
        bool operator==(const CellColours & other) const {
            return background == other.background && text == other.text;
        }
    };
    /*! The colours of cell (\a col, \a row) whose row shows \a rowName in
        column 1; \a selected when the row is selected. */
    static CellColours cellColours(const MorProject * project, Page page, int col, int row,
                                   const std::string & rowName, bool selected);

    /*! The column widths for the grid's client width. */
    static std::vector<int> columnWidths(Page page, int clientWidth);

    /*! Which commands the page enables (New always is). */
    struct ActionStates {
        bool copy = false;
        bool edit = false;
        bool remove = false;
        bool assign = false;
        bool visualize = false;
    };
    static ActionStates actionStates(const MorProject * project, Page page);

    /*! The time-unit button's caption for a unit name: "[<unit>]". */
    static std::string timeUnitCaption(const std::string & unit);
};

} // namespace MORVENA

#endif // GUI_OUTPUTSVIEWMODEL_H
