#ifndef GUI_TFRM_FCWATSOURCEPARAMSFRAME_H
#define GUI_TFRM_FCWATSOURCEPARAMSFRAME_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QCheckBox;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The parameter frame of a water source: its climate reference and the
    water contents (0 to 1 m3/m3) above which a source and below which a
    sink stops; a limit on its default is not stored. */
class Tfrm_FCWatSourceParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCWatSourceParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override;
    void chk_defaultMinimumClick();
    void chk_defaultMaximumClick();

    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_maximumWaterContent;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_minimumWaterContent;
    QCheckBox * chk_defaultMaximum;
    QCheckBox * chk_defaultMinimum;

private:
    void editChanged(PLATFORM::Tfrm_validatingDoubleEdit & sender);
    bool m_guard = false;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCWATSOURCEPARAMSFRAME_H
