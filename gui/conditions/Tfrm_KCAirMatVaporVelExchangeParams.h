#ifndef GUI_TFRM_KCAIRMATVAPORVELEXCHANGEPARAMS_H
#define GUI_TFRM_KCAIRMATVAPORVELEXCHANGEPARAMS_H

#include "gui/conditions/ExchangeCoefficientFrame.h"

namespace MORVENA {

/*! The contact frame of a vapour exchange coefficient growing with the air velocity at a material-air boundary. */
class Tfrm_KCAirMatVaporVelExchangeParams : public ExchangeCoefficientFrame {
public:
    explicit Tfrm_KCAirMatVaporVelExchangeParams(QWidget * parent = nullptr) : ExchangeCoefficientFrame(parent, true, true) {}
};

} // namespace MORVENA

#endif // GUI_TFRM_KCAIRMATVAPORVELEXCHANGEPARAMS_H
