#ifndef GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H
#define GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H

#include "gui/Tfrm_FCParametersBase.h"

namespace MORVENA {

/*! The parameter frame of a pollutant source to the gas phase: climate references only. */
class Tfrm_FCVOCSourceParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCVOCSourceParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override { loadChoosers(cond); }
    bool storeCondition(MorFieldCond & cond) override {
        storeChoosers(cond);
        return true;
    }
    bool checkValues() override {
        errorText.clear();
        return true;
    }
};

} // namespace MORVENA

#endif // GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H
