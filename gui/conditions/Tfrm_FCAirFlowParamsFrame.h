#ifndef GUI_TFRM_FCAIRFLOWPARAMSFRAME_H
#define GUI_TFRM_FCAIRFLOWPARAMSFRAME_H

#include "gui/conditions/FCReferencesFrame.h"

namespace MORVENA {

/*! The parameter frame of an air flow in one direction through the material. */
class Tfrm_FCAirFlowParamsFrame : public FCReferencesFrame {
public:
    explicit Tfrm_FCAirFlowParamsFrame(QWidget * parent = nullptr);
};

} // namespace MORVENA

#endif // GUI_TFRM_FCAIRFLOWPARAMSFRAME_H
