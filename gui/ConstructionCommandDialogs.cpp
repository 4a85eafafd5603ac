/*
 * Puts construction commands in touch with modal dialogs and hands back what the user confirmed.
 * discretise and editNumberWithUnit run a form through the given runner and return true only for
 * mrOk. The other questions open nothing and answer false, just as for a cancelled dialog, leaving
 * their arguments untouched.
 */
#include "gui/ConstructionCommandDialogs.h"

#include <memory>

#include "base/Unit.h"
#include "gui/TMorDiscForm.h"
#include "gui/TMorEditNumberForm.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtModalRunner.h"

namespace MORVENA {

ConstructionCommandDialogs::ConstructionCommandDialogs(QWidget * owner, PLATFORM::ModalRunner * runner) :
    m_owner(owner),
    m_runner(runner)
{
}

bool ConstructionCommandDialogs::discretise(const ZBL::rectangle<int> & selection, double rangeSize, bool xDirection,
                                            std::vector<double> & widths) {
    std::unique_ptr<TMorDiscForm> own;
    // An existing global form is reused and stays alive; otherwise a temporary one is owned by
    // this call and deleted on every return path.
    TMorDiscForm * form = MorDiscForm;
    if (form == nullptr) {
        own.reset(new TMorDiscForm(m_owner));
        form = own.get();
    }
    form->selectedRange = selection;
    form->rangeSize = rangeSize;
    form->xDirection = xDirection;
    PLATFORM::QtModalRunner modal;
    if ((m_runner != nullptr ? *m_runner : static_cast<PLATFORM::ModalRunner &>(modal)).run(*form) != PLATFORM::mrOk)
        return false;
    // Reached only after mrOk, so cancelling leaves the caller's widths as they were.
    widths = form->elementWidths;
    return true;
}

bool ConstructionCommandDialogs::editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                                                    const std::string & label) {
    ZBL::Unit u(unit);
    // The qualification selects the free function; the bare name would find this member instead.
    if (MORVENA::editNumberWithUnit(m_owner, value, u, title, label, m_runner) != PLATFORM::mrOk)
        return false;
    unit = u.name();
    return true;
}

bool ConstructionCommandDialogs::changeColumnsAndRows(const ZBL::rectangle<int> &, double &, double &) {
    return false;
}

bool ConstructionCommandDialogs::autoDiscretise(MorAssignments &, std::vector<double> &, std::vector<double> &) {
    return false;
}

void ConstructionCommandDialogs::newConstructionNotice() {
}

bool ConstructionCommandDialogs::setupGrid(bool, GridSetupValues &) {
    return false;
}

} // namespace MORVENA
