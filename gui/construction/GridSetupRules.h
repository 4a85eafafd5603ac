#ifndef GUI_GRIDSETUPRULES_H
#define GUI_GRIDSETUPRULES_H

#include <string>
#include <vector>

#include "gui/construction/ConstructionCommands.h"

namespace MORVENA {

/*! The grid set-up dialog without widgets: the construction types, the
    columns and rows a type starts with, the cells of the initial grid and
    the checks on Ok. */
class GridSetupRules {
public:
    /*! One construction type. */
    struct Type {
        const char *    text;       ///< the entry of the type list
        const char *    picture;    ///< the name of its picture
        bool            rotationSymmetric;
        int             columns;    ///< columns and rows set on a change of type
        int             rows;
    };
    static const int TYPE_COUNT = 5;
    /*! The type \a index (0 to 4). */
    static const Type & type(int index);
    /*! Whether the depth (else the pie slice angle) is entered for a type. */
    static bool depthEnabled(int type) { return type != 2 && type != 4; }

    /*! The grid's cells after the numbers of columns and rows changed to
        \a columns and \a rows (each clamped to 1..20): the lists are
        resized, and each empty cell gets "1000" when its list has one entry,
        else "100". Returns the type, which becomes 3 when both numbers are
        above 1 while \a type is 0, 1 or 2. */
    static int gridChanged(int type, int columns, int rows, std::vector<std::string> & widths,
                           std::vector<std::string> & heights);

    /*! The fields read on Ok. */
    struct Fields {
        int                         type = 3;
        bool                        newConstruction = true;
        bool                        depthEnabled = true;    ///< else the depth is 1 m
        bool                        pieSliceEnabled = false;    ///< else its text is read without messages
        std::string                 depthText = "1";
        std::string                 pieSliceText = "360";
        std::string                 angleText = "0";
        std::vector<std::string>    widths;     ///< mm
        std::vector<std::string>    heights;    ///< mm
    };
    /*! Where a refused field is. */
    enum Focus { NO_FOCUS, DEPTH, PIE_SLICE, ANGLE, COLUMN_CELL, ROW_CELL };
    /*! The checks on Ok: true with the results in \a values (depth in the
        unit \a values.zUnit, which becomes "m" when the depth is not
        entered); false after the message (or a question answered other
        than Yes, both through the program's message boxes) with the field
        in \a focus and the cell in \a cell. */
    static bool confirm(const Fields & fields, GridSetupValues & values, Focus & focus, int & cell);

    /*! The angles shown in edit mode: the inclination within -90..90, the
        pie slice angle within 0..360. */
    static double shownInclination(double angle);
    static double shownPieSliceAngle(double angle);

    /*! The ends of the rotated axes of the inclination preview around
        (\a cx, \a cy) for the text \a angleText (0 when no number), 45
        pixels long: x axis end then y axis end. */
    static void inclinationAxes(const std::string & angleText, int cx, int cy, int & xx, int & xy, int & yx,
                                int & yy);
};

} // namespace MORVENA

#endif // GUI_GRIDSETUPRULES_H
