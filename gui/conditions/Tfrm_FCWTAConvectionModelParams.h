#ifndef GUI_TFRM_FCWTACONVECTIONMODELPARAMS_H
#define GUI_TFRM_FCWTACONVECTIONMODELPARAMS_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QRadioButton;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The parameter frame of the convective moisture source through leakages:
    indoor and outdoor climate of the embedded model, q_50 (>= 0), the
    height of the air space (> 0), the pressure difference of a mechanical
    ventilation (>= 0) and the flow direction. */
class Tfrm_FCWTAConvectionModelParams : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCWTAConvectionModelParams(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override;

    Tfrm_climateSelection * indoorTemperature;
    Tfrm_climateSelection * indoorHumidity;
    Tfrm_climateSelection * outdoorTemperature;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_q50;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_airSpaceHeight;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_pressureDiffMech;
    QRadioButton *  rb_XFlowDirection;
    QRadioButton *  rb_YFlowDirection;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCWTACONVECTIONMODELPARAMS_H
