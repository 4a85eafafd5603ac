/*
 * Calls the stored function with false on construction and with true on destruction, whatever the
 * command's state was before.
 */
#include "gui/conditions/ActionDisabler.h"

namespace MORVENA {

ActionDisabler::ActionDisabler(std::function<void(bool)> setEnabled) :
    m_setEnabled(std::move(setEnabled))
{
    if (m_setEnabled)
        m_setEnabled(false);
}

ActionDisabler::~ActionDisabler() {
    if (m_setEnabled)
        m_setEnabled(true);
}

} // namespace MORVENA
