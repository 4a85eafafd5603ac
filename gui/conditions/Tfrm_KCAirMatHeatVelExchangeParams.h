#ifndef GUI_TFRM_KCAIRMATHEATVELEXCHANGEPARAMS_H
#define GUI_TFRM_KCAIRMATHEATVELEXCHANGEPARAMS_H

#include "gui/conditions/ExchangeCoefficientFrame.h"

namespace MORVENA {

/*! The contact frame of a heat exchange coefficient growing with the air velocity at a material-air boundary. */
class Tfrm_KCAirMatHeatVelExchangeParams : public ExchangeCoefficientFrame {
public:
    explicit Tfrm_KCAirMatHeatVelExchangeParams(QWidget * parent = nullptr) : ExchangeCoefficientFrame(parent, false, true) {}
};

} // namespace MORVENA

#endif // GUI_TFRM_KCAIRMATHEATVELEXCHANGEPARAMS_H
