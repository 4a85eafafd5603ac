#ifndef GUI_TFRM_FCPARAMETERSBASE_H
#define GUI_TFRM_FCPARAMETERSBASE_H

#include "gui/conditions/ParameterFrameBase.h"
#include "model/MorFieldCond.h"

namespace MORVENA {

/*! Base of the field condition dialog's parameter frames: one frame per
    kind loads a condition into its controls, checks them and stores them
    back. Climate choosers read and write the condition's name kept for
    their quantity. */
class Tfrm_FCParametersBase : public ParameterFrameBase {
    Q_OBJECT
public:
    Tfrm_FCParametersBase(QWidget * parent, bool climateBox) : ParameterFrameBase(parent, climateBox) {}

    virtual void loadCondition(const MorFieldCond & cond) = 0;
    /*! False when a value cannot be stored, with errorText filled. */
    virtual bool storeCondition(MorFieldCond & cond) = 0;

protected:
    /*! Every chooser selects the name kept for its quantity. */
    void loadChoosers(const MorFieldCond & cond);
    /*! Every chooser's name into the name kept for its quantity. */
    void storeChoosers(MorFieldCond & cond);
    /*! A frame without value entries: "No Parameter" in the parameter box. */
    void noParameter();
};

} // namespace MORVENA

#endif // GUI_TFRM_FCPARAMETERSBASE_H
