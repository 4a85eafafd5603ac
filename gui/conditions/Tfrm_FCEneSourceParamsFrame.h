#ifndef GUI_TFRM_FCENESOURCEPARAMSFRAME_H
#define GUI_TFRM_FCENESOURCEPARAMSFRAME_H

#include "gui/conditions/FCReferencesFrame.h"

namespace MORVENA {

/*! The parameter frame of a simple energy source. */
class Tfrm_FCEneSourceParamsFrame : public FCReferencesFrame {
public:
    explicit Tfrm_FCEneSourceParamsFrame(QWidget * parent = nullptr);
};

} // namespace MORVENA

#endif // GUI_TFRM_FCENESOURCEPARAMSFRAME_H
