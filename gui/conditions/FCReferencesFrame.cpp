/*
 * Shows one climate chooser per reference and, if asked for, a flow direction, and moves both
 * between the widgets and a field condition. The choosers come from the base class; only the
 * direction is handled here, and its widget pointer being null marks a frame without one.
 */
#include "gui/conditions/FCReferencesFrame.h"

#include <QLabel>

#include "gui/common/ParameterRowsBox.h"
#include "gui/construction/Tfrm_DirectionSelection.h"
#include "model/KeywordList.h"

namespace MORVENA {

FCReferencesFrame::FCReferencesFrame(QWidget * parent, const References & references, bool flowDirection,
                                     const std::string & explanation) :
    Tfrm_FCParametersBase(parent, true)
{
    for (const auto & r : references)
        addChooser(r.first, r.second);
    if (flowDirection) {
        frm_DirectionSelection1 = new Tfrm_DirectionSelection(grp_parameter);
        frm_DirectionSelection1->setObjectName("frm_DirectionSelection1");
        frm_DirectionSelection1->setMinimumSize(frm_DirectionSelection1->sizeHint());
        grp_parameter->addRow(new QLabel("Flow Direction"), frm_DirectionSelection1);
    }
    else
        noParameter();
    setExplanation(explanation);
}

// The negated range test also sends NaN to 0. A value of 3.9 passes and is cut to 3, while 4 and
// 0.5 both give 0.
int FCReferencesFrame::flowDirection(const MorFieldCond & cond) {
    const ZBL::Parameter & p = cond.para[MorFieldCond::FLOW_DIRECTION];
    if (p.name.empty() || !(p.value >= 1 && p.value < 4))
        return 0;
    return static_cast<int>(p.value);
}

void FCReferencesFrame::loadCondition(const MorFieldCond & cond) {
    if (frm_DirectionSelection1 != nullptr)
        frm_DirectionSelection1->setDirection(flowDirection(cond));
    loadChoosers(cond);
}

bool FCReferencesFrame::storeCondition(MorFieldCond & cond) {
    // Without the direction widget FLOW_DIRECTION is left as it was in the condition.
    if (frm_DirectionSelection1 != nullptr)
        cond.para[MorFieldCond::FLOW_DIRECTION].set(
            KeywordList::Keyword("MorFieldCond::para_t", MorFieldCond::FLOW_DIRECTION),
            frm_DirectionSelection1->getDirection(), "-");
    storeChoosers(cond);
    return true;
}

} // namespace MORVENA
