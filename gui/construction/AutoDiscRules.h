#ifndef GUI_AUTODISCRULES_H
#define GUI_AUTODISCRULES_H

#include <string>
#include <vector>

#include "model/MorAssignments.h"

namespace MORVENA {

/*! The automatic discretisation without widgets: the grid is reduced to
    its material layers and every layer is divided again, equidistantly or
    with elements growing from the layer faces, at a detail level from 1
    (coarse) to 100 (fine). Lengths in metres unless a field says mm. The
    materials of the grid are those of the open project. */
class AutoDiscRules {
public:
    /*! The dialog's fields. */
    struct Input {
        bool        equidistant = false;
        int         detail = 50;
        bool        useMin = true;      ///< minimum element width, text in mm
        std::string minText = "1";
        bool        useMax = false;     ///< maximum element width, text in mm
        std::string maxText = "20";
        bool        x = true;           ///< discretise the columns
        bool        y = true;           ///< discretise the rows
    };

    /*! The new grid and what the dialog shows of it. */
    struct Result {
        std::vector<double> columnWidths;
        std::vector<double> rowHeights;
        MorAssignments      assignments;
        std::string         error;          ///< the input error; empty when valid
        std::size_t         assigned = 0;   ///< elements with a material
        std::size_t         total = 0;      ///< columns x rows
        double              stretch = 0;    ///< the larger of the two stretch factors
        double              minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
    };

    /*! Which directions a grid suggests: one column 1.0 m wide only y, one
        row 1.0 m high only x, any other grid both. */
    static void presetDirections(const std::vector<double> & columnWidths, const std::vector<double> & rowHeights,
                                 bool & x, bool & y);

    /*! The new grid from the project's \a columnWidths, \a rowHeights and
        \a assignments; false with \a result.error for invalid input (the
        result then holds the unchanged grid and no counts). */
    static bool calculate(const Input & input, const std::vector<double> & columnWidths,
                          const std::vector<double> & rowHeights, const MorAssignments & assignments,
                          Result & result);

    /*! The stretch factor as shown: truncated to 0.001. */
    static double shownStretch(double stretch);
    /*! A length in mm as shown: truncated to 0.01 mm. */
    static double shownMillimetres(double metres);
    /*! The warning of a shown stretch factor: "> 1.6, very coarse grid"
        (red) above 1.6, "> 1.3, coarse grid" from 1.3 on, else none. */
    static std::string stretchWarning(double shownStretch, bool & red);

    /*! The checks on Ok, through the program's message boxes: a minimum
        below 0.1 mm with the variable method asks for confirmation; no
        direction, and any other input error, keep the dialog open. */
    static bool confirm(const Input & input);

    /*! The first input error ("" for none) with the limits in m (0: not
        set). */
    static std::string inputError(const Input & input, double & minStep, double & maxStep);
};

} // namespace MORVENA

#endif // GUI_AUTODISCRULES_H
