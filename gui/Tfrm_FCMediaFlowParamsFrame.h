#ifndef GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H
#define GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H

#include "gui/Tfrm_FCParametersBase.h"

namespace MORVENA {

class Tfrm_DirectionSelection;

/*! The parameter frame of a fluid flow through the construction: the flow direction (left, right, top,
    bottom as 0 to 3 in FLOW_DIRECTION) and climate references. */
class Tfrm_FCMediaFlowParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCMediaFlowParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override {
        errorText.clear();
        return true;
    }

    Tfrm_DirectionSelection * frm_DirectionSelection1;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCMEDIAFLOWPARAMSFRAME_H
