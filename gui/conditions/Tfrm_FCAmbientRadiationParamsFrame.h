#ifndef GUI_TFRM_FCAMBIENTRADIATIONPARAMSFRAME_H
#define GUI_TFRM_FCAMBIENTRADIATIONPARAMSFRAME_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QRadioButton;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The parameter frame of the long-wave exchange with the surroundings:
    the long-wave radiation reference, the side that exchanges and its
    emission coefficient (0 to 1). */
class Tfrm_FCAmbientRadiationParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCAmbientRadiationParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override;

    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledt_emissionCoefficient;
    QRadioButton *  rb_left;
    QRadioButton *  rb_right;
    QRadioButton *  rb_top;
    QRadioButton *  rb_bottom;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCAMBIENTRADIATIONPARAMSFRAME_H
