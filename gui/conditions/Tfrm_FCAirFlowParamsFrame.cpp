/*
 * Sets up the frame for an air flow through the selected elements by handing FCReferencesFrame
 * three caption and climate quantity pairs and the explanation; it adds no controls or behaviour
 * of its own.
 */
#include "gui/conditions/Tfrm_FCAirFlowParamsFrame.h"

namespace MORVENA {

Tfrm_FCAirFlowParamsFrame::Tfrm_FCAirFlowParamsFrame(QWidget * parent) :
    FCReferencesFrame(parent, { { "Air Flow Velocity", MorClimateCond::FLUIDVELOCITY }, { "Air Inflow Temperature", MorClimateCond::TEMPER },
                          { "Air Inflow Relative Humidity", MorClimateCond::RELHUM } }, true,
                      "This condition simulates a air flow in the given direction through the selected elements."
                        "\nIt calculates the thermal and hygric effects of the flow."
                        "\nThe fluid velocity should be positve.")
{
}

} // namespace MORVENA
