/*
 * Moves the flow direction between a field condition and the selection widget: load() goes through
 * direction(), so the widget is given a value from 0 to 3, while store() writes the widget's value
 * as it is.
 */
#include "gui/FlowDirectionParameter.h"

#include <QLabel>

#include "gui/ParameterRowsBox.h"
#include "gui/Tfrm_DirectionSelection.h"
#include "model/KeywordList.h"

namespace MORVENA {

int FlowDirectionParameter::direction(const MorFieldCond & cond) {
    const ZBL::Parameter & p = cond.para[MorFieldCond::FLOW_DIRECTION];
    if (p.name.empty())
        return 0;
    const double v = p.value;
    // Written as a negated range so that NaN also ends in 0 and never reaches the cast; 3.7 passes
    // and becomes 3, 4.0 gives 0.
    if (!(v >= 1 && v < 4))
        return 0;
    return static_cast<int>(v);
}

void FlowDirectionParameter::load(const MorFieldCond & cond, Tfrm_DirectionSelection & selection) {
    selection.setDirection(direction(cond));
}

void FlowDirectionParameter::store(const Tfrm_DirectionSelection & selection, MorFieldCond & cond) {
    cond.para[MorFieldCond::FLOW_DIRECTION].set(KeywordList::Keyword("MorFieldCond::para_t", MorFieldCond::FLOW_DIRECTION),
                                                selection.getDirection(), "-");
}

void FlowDirectionParameter::place(ParameterRowsBox * box, Tfrm_DirectionSelection * selection) {
    selection->setMinimumSize(selection->sizeHint());
    box->addRow(new QLabel("Flow Direction"), selection);
}

} // namespace MORVENA
