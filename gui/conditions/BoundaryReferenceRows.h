#ifndef GUI_BOUNDARYREFERENCEROWS_H
#define GUI_BOUNDARYREFERENCEROWS_H

#include <string>
#include <vector>

#include "model/MorBoundaryCond.h"

namespace MORVENA {

/*! The climate-condition rows of the boundary condition dialog as data:
    five group boxes with one row (label, list, button) per climate
    quantity, which rows a type and kind need, and in which order the rows
    are read when the dialog stores its references. Widget-free. */
class BoundaryReferenceRows {
public:
    /*! The five climate group boxes. */
    enum Group { HAM, RAIN, SHORTWAVE, LONGWAVE, CONTACT, NUM_GROUPS };

    /*! A row that is enabled only while one of the option boxes is checked. */
    enum Condition { ALWAYS, GROUND_BOX, HUMIDITY_BOX };

    struct Row {
        Group                       group;
        const char *                label;
        const char *                listName;
        const char *                buttonName;
        MorClimateCond::condition_t quantity;
        Condition                   condition;
    };

    /*! The 30 rows, group by group, in their order on screen. */
    static const std::vector<Row> & rows();
    /*! The position in rows() of the row whose list is named \a listName;
        -1 for none. */
    static int rowIndex(const char * listName);

    /*! The object name and caption of a group box. The contact group is
        captioned for solution contact with \a solution. */
    static const char * groupName(Group g);
    static const char * groupCaption(Group g, bool solution = false);

    /*! The group shown for a boundary type. */
    static Group groupOfType(int type);

    /*! The row positions, in the order of storing: the rows of the group
        of \a type in the order of the store list (heat, vapour and air:
        TEMPER, RELHUM, VAPPRESS, WINDVEL, GASPRESS, HEATFLUXDENS,
        MASSFLUXDENS, HEATFLOW, VOCDENSG; contact: PREHEAD, WATFLUXDENS,
        TEMPER; rain: NORRAIN, HORRAIN, WINDDIR, WINDVEL, TEMPER, RELHUM;
        short wave: SHWRAD, DIRRAD, DIFRAD, TEMPER; long wave: LOWRAD,
        SKYEMISS, SKYTEMP, TEMPER, RELHUM, CLOUDCOV, GRNDEMISS, GRNDTEMP). */
    static std::vector<int> storeOrder(Group g);

    /*! The option boxes of the dialog. */
    struct Options {
        bool vapourPressure = false;    ///< "Specify vapor pressure directly"
        bool humidity = false;          ///< "Account for influence of humidity and cloudiness"
        bool ground = false;            ///< "Include radiation interchange with surrounding ground"
    };

    /*! One flag per row: enabled for \a type and \a kind with the option
        boxes' check marks (a kind of NUM_BK enables none). Rows of the
        needed quantities in every group, the boxed rows only while their
        box is checked; with the vapour-pressure box checked the vapour
        pressure row of the heat, vapour and air group replaces its relative
        humidity row, unchecked the other way round. */
    static std::vector<bool> enabledRows(int type, int kind, const Options & options);

    /*! Which option boxes are enabled for a type and kind: the vapour
        pressure box for vapour diffusion, the ground box for the long-wave
        components and Boltzmann models, the humidity box for Boltzmann. */
    static Options enabledOptions(int type, int kind);

    /*! Types that show the wall-data row (rain and both radiations). */
    static bool needsWallData(int type);
};

} // namespace MORVENA

#endif // GUI_BOUNDARYREFERENCEROWS_H
