/*
 * Sets up the frame of a horizontal water flow condition from two climate choosers. There is no
 * direction widget: as the explanation tells the user, the sign of the velocity chooses between
 * left to right and right to left.
 */
#include "gui/Tfrm_FCWatFlowHorParamsFrame.h"

namespace MORVENA {

Tfrm_FCWatFlowHorParamsFrame::Tfrm_FCWatFlowHorParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    setObjectName("frm_FCWatFlowHorParamsFrame");
    addChooser("Water Flow Velocity", MorClimateCond::FLUIDVELOCITY);
    addChooser("Water Temperature", MorClimateCond::TEMPER);
    noParameter();
    setExplanation("This condition simulates a horizontal water flow through the selected elements."
                   "\nIt only calculates the thermal effects of the flow."
                   "\nIf fluid velocity is postive flow goes from left to right otherwise from right to left.");
}

} // namespace MORVENA
