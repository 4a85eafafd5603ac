#ifndef GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H
#define GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H

#include "gui/conditions/FCReferencesFrame.h"

namespace MORVENA {

/*! The parameter frame of a fluid flow in one direction through the construction. */
class Tfrm_FCMediaFlowParamsFrame : public FCReferencesFrame {
public:
    explicit Tfrm_FCMediaFlowParamsFrame(QWidget * parent = nullptr);
};

} // namespace MORVENA

#endif // GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H
