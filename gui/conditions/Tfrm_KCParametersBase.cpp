/*
 * Stores one contact parameter through storeValue; success restores the earlier error text,
 * failure leaves the text as storeValue left it.
 */
#include "gui/conditions/Tfrm_KCParametersBase.h"

namespace MORVENA {

bool Tfrm_KCParametersBase::setContactParameter(ZBL::Parameter * para, int index, double value, const char * unit) {
    const std::string kept = errorText;
    const bool ok = storeValue(para[index], "MorContactCond::para_t", index, value, unit, std::string());
    if (ok)
        errorText = kept;
    return ok;
}

} // namespace MORVENA
