#ifndef GUI_TFRM_KCAIRMATVAPOREXCHANGEPARAMS_H
#define GUI_TFRM_KCAIRMATVAPOREXCHANGEPARAMS_H

#include "gui/conditions/ExchangeCoefficientFrame.h"

namespace MORVENA {

/*! The contact frame of a constant vapour exchange coefficient at a material-air boundary. */
class Tfrm_KCAirMatVaporExchangeParams : public ExchangeCoefficientFrame {
public:
    explicit Tfrm_KCAirMatVaporExchangeParams(QWidget * parent = nullptr) : ExchangeCoefficientFrame(parent, true, false) {}
};

} // namespace MORVENA

#endif // GUI_TFRM_KCAIRMATVAPOREXCHANGEPARAMS_H
