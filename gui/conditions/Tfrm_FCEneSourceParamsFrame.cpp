/*
 * Sets up the frame of an energy source by giving FCReferencesFrame a single climate reference and
 * the explanation.
 */
#include "gui/conditions/Tfrm_FCEneSourceParamsFrame.h"

namespace MORVENA {

Tfrm_FCEneSourceParamsFrame::Tfrm_FCEneSourceParamsFrame(QWidget * parent) :
    FCReferencesFrame(parent, { { "Energy Source", MorClimateCond::ENESOURCE } }, false,
                      "This condition simulates a simple energy source.")
{
}

} // namespace MORVENA
