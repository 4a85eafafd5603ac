#ifndef GUI_TFRM_FCAIRCHANGEPARAMSFRAME_H
#define GUI_TFRM_FCAIRCHANGEPARAMSFRAME_H

#include "gui/conditions/Tfrm_FCParametersBase.h"

class QLabel;
class QRadioButton;

namespace MORVENA {

/*! The parameter frame of an air change: the flow given as air change rate
    or as air flow rate, and the air's temperature, humidity and VOC
    density. */
class Tfrm_FCAirChangeParamsFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_FCAirChangeParamsFrame(QWidget * parent = nullptr);
    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override {
        errorText.clear();
        return true;
    }
    /*! Air change (true) or air flow (false); enables the chooser of the kind. */
    void setFlowKind(bool airChange);

    QLabel *        lbl_flowKindCaption;
    QRadioButton *  rb_airChange;
    QRadioButton *  rb_airFlow;
    Tfrm_climateSelection * airChangeRate;
    Tfrm_climateSelection * airFlowRate;
};

} // namespace MORVENA

#endif // GUI_TFRM_FCAIRCHANGEPARAMSFRAME_H
