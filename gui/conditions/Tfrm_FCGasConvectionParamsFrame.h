#ifndef GUI_TFRM_FCGASCONVECTIONPARAMSFRAME_H
#define GUI_TFRM_FCGASCONVECTIONPARAMSFRAME_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QComboBox;
class QRadioButton;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The parameter frame of buoyancy convection in a gas-filled gap: the
    filling gas (a plain drop-down list), its proportion (0 to 100 %), the
    gap's inclination (always disabled: it follows from the direction) and
    the convection direction. */
class Tfrm_FCGasConvectionParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCGasConvectionParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override;

    QComboBox *     cbb_fillingGas;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_gasProportion;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_gapInclination;
    QRadioButton *  rb_xdirection;
    QRadioButton *  rb_ydirection;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCGASCONVECTIONPARAMSFRAME_H
