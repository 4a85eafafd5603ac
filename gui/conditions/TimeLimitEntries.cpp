/*
 * Moves a time limit between a ZBL::Parameter and an edit with its unit list. The list has to be
 * filled before a limit is shown, because showing one selects the entry by the name of its unit.
 */
#include "gui/conditions/TimeLimitEntries.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/Parameter.h"
#include "base/StringUtils.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

void TimeLimitEntries::fillUnits(QComboBox * units) {
    PLATFORM::fillUnitCombo("s", units);
    if (units->count() == 0)
        units->addItem("s");
}

void TimeLimitEntries::show(const ZBL::Parameter & p, QLineEdit * edit, QComboBox * units, const char * unsetText) {
    if (p.name.empty()) {
        edit->setText(unsetText);
        units->setCurrentIndex(0);
        return;
    }
    edit->setText(PLATFORM::qtText(ZBL::val2string(p.get_IO_value())));
    const int pos = units->findText(PLATFORM::qtText(p.IO_unit.name()));
    units->setCurrentIndex(pos < 0 ? 0 : pos);
}

bool TimeLimitEntries::isInfinity(const std::string & text, bool anyCase) {
    // With anyCase the blanks around the text are dropped too, so " infinity " matches.
    return anyCase ? ZBL::string_nocase_equal(ZBL::trim_copy(text), "Infinity") : text == "Infinity";
}

void TimeLimitEntries::store(ZBL::Parameter & p, const char * keyword, const std::string & text,
                             const std::string & unit, bool end, bool infinityAnyCase)
{
    if (end && isInfinity(text, infinityAnyCase)) {
        p.clear();
        return;
    }
    double v = 0;
    if (!PLATFORM::strToDouble(text, v))
        return;
    // An entered 0 means no limit in whatever unit: "0" with "h" clears the parameter, "2" with
    // "h" sets 2 h.
    if (v == 0)
        p.clear();
    else
        p.set(keyword, v, unit);
}

} // namespace MORVENA
