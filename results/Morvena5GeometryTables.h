#ifndef RESULTS_MORVENA5GEOMETRYTABLES_H
#define RESULTS_MORVENA5GEOMETRYTABLES_H

#include <string>
#include <vector>

#include "base/Color.h"

/*! Row types of the geometry tables of a version-5 result file.

    Lengths are in metres; x grows to the right from the left edge of the
    construction, y grows upwards from its bottom edge, while grid rows are
    counted from the top and columns from the left.
*/
namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! One row of the MATERIALS table. */
struct MaterialDef {
    MaterialDef() : number(0) {}
    MaterialDef(int number, const ZBL::Color & color, const std::string & name)
        : number(number), color(color), name(name) {}

    int         number;     ///< Number by which element rows refer to the material.
    ZBL::Color  color;      ///< Display colour (stored in files as a Windows colour value).
    std::string name;       ///< Material name (may hold blanks).
};

/*! The GRID table and the coordinates the readers derive from it. */
struct Grid {
    /*! Values of kind. */
    enum kind_t {
        PLANE_1D        = 0,    ///< plane one-dimensional construction
        PLANE_2D        = 1,    ///< plane two-dimensional construction
        ROTATIONAL      = 2,    ///< rotationally symmetric construction (thickness 0)
        KIND_UNKNOWN    = ~0u   ///< not determined
    };

    Grid() { clear(); }

    /*! Empties the seven lists and sets kind to unknown. */
    void clear() {
        xWidths.clear();
        yWidths.clear();
        zWidths.clear();
        xCenters.clear();
        yCenters.clear();
        xCoordinates.clear();
        yCoordinates.clear();
        kind = KIND_UNKNOWN;
    }

    std::vector<double> xWidths;        ///< Column widths, left to right.
    std::vector<double> yWidths;        ///< Row heights, top row first.
    std::vector<double> zWidths;        ///< Thickness (one value; 0 = rotationally symmetric).
    std::vector<double> xCenters;       ///< x of the column centres (derived).
    std::vector<double> yCenters;       ///< y of the row centres (derived).
    std::vector<double> xCoordinates;   ///< x of the column boundaries, from 0 at the left edge (derived).
    std::vector<double> yCoordinates;   ///< y of the row boundaries, from the total height down to 0 (derived).
    unsigned int        kind;           ///< kind_t value, set by the text geometry parsers.
};

/*! One row of the ELEMENT_GEOMETRY table. */
struct ElementGeometry {
    int     number = 0;     ///< Element number, equal to the row position.
    double  x = 0;          ///< Centre x.
    double  y = 0;          ///< Centre y.
    int     i = 0;          ///< Grid column.
    int     j = 0;          ///< Grid row.
    int     material = 0;   ///< number of the element's MaterialDef, 0 when none.
};

/*! One row of the SIDES_GEOMETRY table. */
struct SidesGeometry {
    int     number = 0;         ///< Side number, equal to the row position.
    double  x = 0;              ///< Centre x.
    double  y = 0;              ///< Centre y.
    int     i = 0;              ///< Vertical side: index of its grid line (0 = left edge); horizontal side: column.
    int     j = 0;              ///< Vertical side: row; horizontal side: index of its grid line (0 = top edge).
    /*! True for a side on a vertical grid line (between two columns, flux in
        x). This is the opposite of the calculation's horizontal side flag. */
    bool    vertical = false;
};

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5GEOMETRYTABLES_H
