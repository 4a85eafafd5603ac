#ifndef GUI_TFRM_KCPARAMETERSBASE_H
#define GUI_TFRM_KCPARAMETERSBASE_H

#include "gui/conditions/ParameterFrameBase.h"
#include "model/MorContactCond.h"

namespace MORVENA {

/*! Base of the contact condition dialog's parameter frames: one frame per
    type and kind loads a condition into its controls, checks them and
    stores them back. */
class Tfrm_KCParametersBase : public ParameterFrameBase {
    Q_OBJECT
public:
    explicit Tfrm_KCParametersBase(QWidget * parent) : ParameterFrameBase(parent, false) {}

    virtual void loadCondition(const MorContactCond & cond) = 0;
    /*! False when a value could not be set. */
    virtual bool storeCondition(MorContactCond & cond) = 0;

    /*! Sets parameter \a index in \a unit: named by its keyword when it has
        no name, else only the value; true without error. */
    bool setContactParameter(ZBL::Parameter * para, int index, double value, const char * unit);
};

} // namespace MORVENA

#endif // GUI_TFRM_KCPARAMETERSBASE_H
