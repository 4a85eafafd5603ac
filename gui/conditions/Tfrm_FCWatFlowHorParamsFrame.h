#ifndef GUI_TFRM_FCWATFLOWHORPARAMSFRAME_H
#define GUI_TFRM_FCWATFLOWHORPARAMSFRAME_H

#include "gui/conditions/FCReferencesFrame.h"

namespace MORVENA {

/*! The parameter frame of the thermal effects of a water flow layer. */
class Tfrm_FCWatFlowHorParamsFrame : public FCReferencesFrame {
public:
    explicit Tfrm_FCWatFlowHorParamsFrame(QWidget * parent = nullptr);
};

} // namespace MORVENA

#endif // GUI_TFRM_FCWATFLOWHORPARAMSFRAME_H
