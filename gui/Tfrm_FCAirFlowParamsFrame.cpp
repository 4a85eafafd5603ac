/*
 * Sets up the editing frame of an air flow condition and moves its values to and from that
 * condition. The constructor adds three climate choosers and one direction selection. Loading and
 * storing then use the same two routes: FlowDirectionParameter for the direction, the base class
 * for the choosers.
 */
#include "gui/Tfrm_FCAirFlowParamsFrame.h"

#include "gui/FlowDirectionParameter.h"
#include "gui/ParameterRowsBox.h"
#include "gui/Tfrm_DirectionSelection.h"

namespace MORVENA {

Tfrm_FCAirFlowParamsFrame::Tfrm_FCAirFlowParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    addChooser("Air Flow Velocity", MorClimateCond::FLUIDVELOCITY);
    addChooser("Air Inflow Temperature", MorClimateCond::TEMPER);
    addChooser("Air Inflow Relative Humidity", MorClimateCond::RELHUM);
    // Has to exist before loadCondition or storeCondition runs, since both dereference this
    // pointer.
    frm_DirectionSelection1 = new Tfrm_DirectionSelection(grp_parameter);
    frm_DirectionSelection1->setObjectName("frm_DirectionSelection1");
    FlowDirectionParameter::place(grp_parameter, frm_DirectionSelection1);
    setExplanation("This condition simulates a air flow in the given direction through the selected elements."
                   "\nIt calculates the thermal and hygric effects of the flow."
                   "\nThe fluid velocity should be positve.");
}

void Tfrm_FCAirFlowParamsFrame::loadCondition(const MorFieldCond & cond) {
    FlowDirectionParameter::load(cond, *frm_DirectionSelection1);
    loadChoosers(cond);
}

bool Tfrm_FCAirFlowParamsFrame::storeCondition(MorFieldCond & cond) {
    FlowDirectionParameter::store(*frm_DirectionSelection1, cond);
    storeChoosers(cond);
    return true;
}

} // namespace MORVENA
