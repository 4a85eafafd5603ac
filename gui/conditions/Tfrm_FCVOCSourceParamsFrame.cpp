/*
 * Sets up the frame of a VOC source by giving FCReferencesFrame a single climate reference and the
 * explanation.
 */
#include "gui/conditions/Tfrm_FCVOCSourceParamsFrame.h"

namespace MORVENA {

Tfrm_FCVOCSourceParamsFrame::Tfrm_FCVOCSourceParamsFrame(QWidget * parent) :
    FCReferencesFrame(parent, { { "VOC Source", MorClimateCond::VOCSOURCE } }, false,
                      "This condition simulates a simple pollutant source to the gas phase.")
{
}

} // namespace MORVENA
