/*
 * Sets up the frame of an energy source condition: one climate chooser, with noParameter() called
 * in place of adding parameter widgets.
 */
#include "gui/Tfrm_FCEneSourceParamsFrame.h"

namespace MORVENA {

Tfrm_FCEneSourceParamsFrame::Tfrm_FCEneSourceParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    setObjectName("frm_FCEneSourceParamsFrame");
    addChooser("Energy Source", MorClimateCond::ENESOURCE);
    noParameter();
    setExplanation("This condition simulates a simple energy source.");
}

} // namespace MORVENA
