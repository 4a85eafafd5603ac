#ifndef GUI_FLOWDIRECTIONPARAMETER_H
#define GUI_FLOWDIRECTIONPARAMETER_H

#include "model/MorFieldCond.h"

namespace MORVENA {

class ParameterRowsBox;
class Tfrm_DirectionSelection;

/*! The flow direction of the air-flow and media-flow frames, kept in the
    field condition parameter FLOW_DIRECTION (0 left, 1 right, 2 top,
    3 bottom; unit "-"). */
class FlowDirectionParameter {
public:
    /*! The direction of a condition: the value truncated to an integer, 0
        (left) for an empty parameter and for values other than 1 to 3. */
    static int direction(const MorFieldCond & cond);
    static void load(const MorFieldCond & cond, Tfrm_DirectionSelection & selection);
    /*! Sets FLOW_DIRECTION by its keyword, the direction and the unit "-". */
    static void store(const Tfrm_DirectionSelection & selection, MorFieldCond & cond);
    /*! Puts the selection into the parameter box as its one row. */
    static void place(ParameterRowsBox * box, Tfrm_DirectionSelection * selection);
};

} // namespace MORVENA

#endif // GUI_FLOWDIRECTIONPARAMETER_H
