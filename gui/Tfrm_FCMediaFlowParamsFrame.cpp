/*
 * Sets up the editing frame of a fluid flow condition and moves its values to and from that
 * condition. Volume flow and inflow temperature are climate choosers of the base class, while the
 * direction is a parameter with its own widget, so loading and storing each take two calls.
 */
#include "gui/Tfrm_FCMediaFlowParamsFrame.h"

#include "gui/FlowDirectionParameter.h"
#include "gui/ParameterRowsBox.h"
#include "gui/Tfrm_DirectionSelection.h"

namespace MORVENA {

Tfrm_FCMediaFlowParamsFrame::Tfrm_FCMediaFlowParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    addChooser("Fluid Volume Flow", MorClimateCond::VOLFLUIDFLUX);
    addChooser("Inflow Temperature", MorClimateCond::TEMPER);
    frm_DirectionSelection1 = new Tfrm_DirectionSelection(grp_parameter);
    frm_DirectionSelection1->setObjectName("frm_DirectionSelection1");
    FlowDirectionParameter::place(grp_parameter, frm_DirectionSelection1);
    setExplanation("This condition simulates a fluid flow in the given direction through the selected elements."
                   "\nIt calculates only the thermal effects of the flow."
                   "\nThe fluid volume flow should be positve."
                   "\nThe heat capacity and density of the fluid comes from assigned material.");
}

// Has to mirror storeCondition: a value handled in one of the two but not the other would be lost
// between showing and storing a condition.
void Tfrm_FCMediaFlowParamsFrame::loadCondition(const MorFieldCond & cond) {
    FlowDirectionParameter::load(cond, *frm_DirectionSelection1);
    loadChoosers(cond);
}

bool Tfrm_FCMediaFlowParamsFrame::storeCondition(MorFieldCond & cond) {
    FlowDirectionParameter::store(*frm_DirectionSelection1, cond);
    storeChoosers(cond);
    return true;
}

} // namespace MORVENA
