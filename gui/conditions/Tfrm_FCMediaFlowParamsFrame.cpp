/*
 * Sets up the frame for a fluid flow of which only the thermal effects count, so FCReferencesFrame
 * gets just the volume flow and inflow temperature as references, together with the explanation.
 */
#include "gui/conditions/Tfrm_FCMediaFlowParamsFrame.h"

namespace MORVENA {

Tfrm_FCMediaFlowParamsFrame::Tfrm_FCMediaFlowParamsFrame(QWidget * parent) :
    FCReferencesFrame(parent, { { "Fluid Volume Flow", MorClimateCond::VOLFLUIDFLUX }, { "Inflow Temperature", MorClimateCond::TEMPER } }, true,
                      "This condition simulates a fluid flow in the given direction through the selected elements."
                        "\nIt calculates only the thermal effects of the flow."
                        "\nThe fluid volume flow should be positve."
                        "\nThe heat capacity and density of the fluid comes from assigned material.")
{
}

} // namespace MORVENA
