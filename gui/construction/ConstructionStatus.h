#ifndef GUI_CONSTRUCTIONSTATUS_H
#define GUI_CONSTRUCTIONSTATUS_H

#include <string>
#include <vector>

namespace MORVENA {

class ConstructionGrid;

/*! The texts of the construction view's status bar for the selection, and
    the reading of the dimension edits. */
class ConstructionStatus {
public:
    /*! The status of the selection of \a grid with steps \a xSteps and
        \a ySteps (m). When the selection is outside the grid only the first
        two texts are set ("Selection: ---", "Elements: ---") and \a valid
        is false. */
    static ConstructionStatus of(const ConstructionGrid & grid, const std::vector<double> & xSteps,
                                 const std::vector<double> & ySteps);

    /*! The longest texts of panels 1 to 3 that any selection of a
        construction with steps \a xSteps and \a ySteps (m) shows (by
        characters; each of the four lengths of the coordinates the longest
        of its own). The status bar is laid out for these, so that its rows
        do not change with the selection. */
    static ConstructionStatus widest(const std::vector<double> & xSteps, const std::vector<double> & ySteps);

    /*! Reads a typed width or height in mm: the new step in m, or false
        when the text is no number, the value is 0 or below, or it differs
        from \a currentStep (m) by less than 1e-9 m. */
    static bool readDimension(const std::string & text, double currentStep, double & newStep);

    bool        valid = false;
    std::string selection;          ///< panel 1
    std::string elements;           ///< panel 2
    std::string coords;             ///< panel 3
    std::string width;              ///< width of the selected columns in mm
    std::string height;             ///< height of the selected rows in mm
    bool        widthEditable = false;  ///< one column selected
    bool        heightEditable = false; ///< one row selected
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONSTATUS_H
