/*
 * Sets up the frame of a pollutant source condition: one climate chooser, with noParameter()
 * called in place of adding parameter widgets.
 */
#include "gui/Tfrm_FCVOCSourceParamsFrame.h"

namespace MORVENA {

Tfrm_FCVOCSourceParamsFrame::Tfrm_FCVOCSourceParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    setObjectName("frm_FCVOCSourceParamsFrame");
    addChooser("VOC Source", MorClimateCond::VOCSOURCE);
    noParameter();
    setExplanation("This condition simulates a simple pollutant source to the gas phase.");
}

} // namespace MORVENA
