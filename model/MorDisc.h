#ifndef MODEL_MORDISC_H
#define MODEL_MORDISC_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/UnitVector.h"

class TiXmlNode;

namespace MORVENA {

/*! The discretisation of a construction: its kind of geometry, the widths of
    the columns (x steps), the heights of the rows (y steps), the depth of the
    construction (z steps), its inclination and, for a rotationally symmetric
    construction, the angle of the simulated pie slice.

    Element (i,j) is column i and row j: there are xSteps.size() columns and
    ySteps.size() rows.

    Units of the step vectors: every ZBL::UnitVector holds its values in its
    own unit. A vector read from the project file ends in metres with the unit
    "m" (whatever unit the line named); a vector whose unit was chosen for
    display (say a depth in "mm") holds its values in that unit (0.3 m as 300
    in "mm") and is written that way. Calculations that need metres whatever
    the display unit use xStepsInMetres() and its siblings.

    The section text is the body of "[DISCRETISATION]":

        GEOMETRY        = PLANE2D | RSYM
        X_STEPS         = 0.05 0.05 0.05 m
        Y_STEPS         = 1 m
        Z_STEPS         = 1 m
        THETA_Z         = 0
        PIE_SLICE_ANGLE = 360
*/
class MorDisc {
public:
    /*! Kind of construction. The keywords are those of the keyword list
        "MorDisc::geometry_t". */
    enum geometry_t {
        PLANE2D,        ///< planar construction
        RSYM,           ///< rotationally symmetric construction
        NUM_G           ///< no construction (no keyword)
    };

    /*! geometry NUM_G, empty step vectors with the unit "undefined", thetaZ 0,
        pieSliceAngle 360, totals 0. */
    MorDisc();

    /*! Resets to the state of a new object (the names of the step vectors
        stay). */
    void clear();

    /*! Reads the body of the "[DISCRETISATION]" section: one "KEYWORD = value"
        line after the other (line feed or CR LF line ends; blank lines are
        skipped). Does not clear first: fields whose keywords are missing keep
        their values. Unknown keywords give a warning and are skipped.
        A bad line ends reading: its cause is written as an error message and
        ZBL::Exception "Error reading discretization data!" is thrown at
        "[MorDisc::read]"; lines before it have taken effect. */
    void read(const std::string & data);

    /*! Writes the whole section, header and closing separator included, or
        nothing when geometry is NUM_G. Numbers of THETA_Z and PIE_SLICE_ANGLE
        follow the stream's number format; steps are written with six
        significant digits in their vector's unit.
        Throws ZBL::Exception at "[MorDisc::write]" (and writes nothing) when
        a step vector holds no values, since such a section could not be read
        again. */
    void write(std::ostream & out) const;

    /*! Appends the comment "Discretization data (grid and sketches)", the
        element "Discretization" and a separator comment to \a parent. */
    void writeXML(TiXmlNode * parent) const;

    /*! The values of \a v converted into the base unit of its unit (metres for
        lengths). Throws ZBL::Exception when the units cannot be related. */
    static std::vector<double> valuesInBaseUnit(const ZBL::UnitVector & v);

    /*! Column widths in metres. */
    std::vector<double> xStepsInMetres() const { return valuesInBaseUnit(xSteps); }
    /*! Row heights in metres. */
    std::vector<double> yStepsInMetres() const { return valuesInBaseUnit(ySteps); }
    /*! Depth steps in metres. */
    std::vector<double> zStepsInMetres() const { return valuesInBaseUnit(zSteps); }

    geometry_t      geometry;           ///< Kind of construction; NUM_G without construction.
    ZBL::UnitVector xSteps;             ///< Column widths, in column order.
    ZBL::UnitVector ySteps;             ///< Row heights, in row order.
    ZBL::UnitVector zSteps;             ///< Depth of the construction.
    double          thetaZ;             ///< Inclination in degrees.
    double          pieSliceAngle;      ///< Simulated pie slice of RSYM, in degrees.
    double          totalWidth;         ///< Sum of the x steps in metres, set when X_STEPS is read.
    double          totalHeight;        ///< Sum of the y steps in metres, set when Y_STEPS is read.
};

} // namespace MORVENA

#endif // MODEL_MORDISC_H
