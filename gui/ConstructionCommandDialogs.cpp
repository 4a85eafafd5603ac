#include "gui/ConstructionCommandDialogs.h"

#include "base/Unit.h"
#include "gui/TMorEditNumberForm.h"
#include "platform/gui/ModalResult.h"

namespace MORVENA {

ConstructionCommandDialogs::ConstructionCommandDialogs(QWidget * owner, PLATFORM::ModalRunner * runner) :
    m_owner(owner),
    m_runner(runner)
{
}

bool ConstructionCommandDialogs::discretise(const ZBL::rectangle<int> &, double, bool, std::vector<double> &) {
    return false;
}

bool ConstructionCommandDialogs::editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                                                    const std::string & label) {
    ZBL::Unit u(unit);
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
