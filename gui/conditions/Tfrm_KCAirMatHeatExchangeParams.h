#ifndef GUI_TFRM_KCAIRMATHEATEXCHANGEPARAMS_H
#define GUI_TFRM_KCAIRMATHEATEXCHANGEPARAMS_H

#include "gui/conditions/ExchangeCoefficientFrame.h"

namespace MORVENA {

/*! The contact frame of a constant heat exchange coefficient at a material-air boundary. */
class Tfrm_KCAirMatHeatExchangeParams : public ExchangeCoefficientFrame {
public:
    explicit Tfrm_KCAirMatHeatExchangeParams(QWidget * parent = nullptr) : ExchangeCoefficientFrame(parent, false, false) {}
};

} // namespace MORVENA

#endif // GUI_TFRM_KCAIRMATHEATEXCHANGEPARAMS_H
