#include "gui/conditions/Tfrm_FCWatFlowHorParamsFrame.h"

namespace MORVENA {

Tfrm_FCWatFlowHorParamsFrame::Tfrm_FCWatFlowHorParamsFrame(QWidget * parent) :
    FCReferencesFrame(parent, { { "Water Flow Velocity", MorClimateCond::FLUIDVELOCITY }, { "Water Temperature", MorClimateCond::TEMPER } }, false,
                      "This condition simulates a horizontal water flow through the selected elements."
                        "\nIt only calculates the thermal effects of the flow."
                        "\nIf fluid velocity is postive flow goes from left to right otherwise from right to left.")
{
}

} // namespace MORVENA
