#ifndef GUI_TFRM_FCCAVITYLWRADIATIONPARAMSFRAME_H
#define GUI_TFRM_FCCAVITYLWRADIATIONPARAMSFRAME_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QCheckBox;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The parameter frame of the long-wave exchange inside a gap: the
    emission coefficients of the four sides (0 to 1), exchanged across the
    gap in x (left, right) and in y (top, bottom) as checked. */
class Tfrm_FCCavityLWRadiationParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCCavityLWRadiationParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override;
    void chk_XDirectionClick();
    void chk_YDirectionClick();

    /*! Left, right, top, bottom. */
    PLATFORM::Tfrm_validatingDoubleEdit * edits[4];
    QCheckBox * chk_XDirection;
    QCheckBox * chk_YDirection;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCCAVITYLWRADIATIONPARAMSFRAME_H
