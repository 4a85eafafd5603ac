/*
 * Copies climate condition names between a field condition and the frame's choosers, with the
 * chooser's type as index in both directions. Two choosers of one type would therefore share a
 * name, and the last one stored would win.
 */
#include "gui/conditions/Tfrm_FCParametersBase.h"

#include <QLabel>

#include "gui/common/ParameterRowsBox.h"
#include "gui/conditions/Tfrm_climateSelection.h"

namespace MORVENA {

void Tfrm_FCParametersBase::loadChoosers(const MorFieldCond & cond) {
    for (Tfrm_climateSelection * c : choosers)
        c->selectClimateCond(cond.climateCondNames[c->type()]);
}

void Tfrm_FCParametersBase::storeChoosers(MorFieldCond & cond) {
    for (Tfrm_climateSelection * c : choosers)
        cond.climateCondNames[c->type()] = c->climateCondName();
}

void Tfrm_FCParametersBase::noParameter() {
    auto * label = new QLabel("No Parameter");
    label->setObjectName("lbl_parameterCaption");
    grp_parameter->addRow(label);
}

} // namespace MORVENA
