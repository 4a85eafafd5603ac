#ifndef GUI_TFRM_FCAIRFLOWPARAMSFRAME_H
#define GUI_TFRM_FCAIRFLOWPARAMSFRAME_H

#include "gui/Tfrm_FCParametersBase.h"

namespace MORVENA {

class Tfrm_DirectionSelection;

/*! The parameter frame of an air flow: the flow direction (left, right, top,
    bottom as 0 to 3 in FLOW_DIRECTION) and climate references. */
class Tfrm_FCAirFlowParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCAirFlowParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override {
        errorText.clear();
        return true;
    }

    Tfrm_DirectionSelection * frm_DirectionSelection1;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCAIRFLOWPARAMSFRAME_H
