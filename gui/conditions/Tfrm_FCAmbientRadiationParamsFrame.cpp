/*
 * Edits the long-wave exchange of one side with its surroundings: a radiation reference, the side
 * and one emission coefficient. The condition has a separate coefficient for each side, so the
 * checked radio button decides which of the four parameters the single edit is stored in. Loading
 * goes the other way and derives the button from the coefficients that are set.
 */
#include "gui/conditions/Tfrm_FCAmbientRadiationParamsFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "gui/common/ParameterRowsBox.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorFieldCond F;
typedef PLATFORM::BoundedValueCheck V;

// The order left, right, top, bottom is shared with the buttons array in loadCondition() and the
// side numbers in storeCondition(); change all three together.
const F::para_t SIDES[4] = { F::LEFT_EMISS_COEFF, F::RIGHT_EMISS_COEFF, F::TOP_EMISS_COEFF, F::BOTTOM_EMISS_COEFF };

} // namespace

Tfrm_FCAmbientRadiationParamsFrame::Tfrm_FCAmbientRadiationParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    addChooser("Longwave Radiation", MorClimateCond::LOWRAD);
    frm_valdbledt_emissionCoefficient = addValueEdit("Emission Coefficient", "-", V::Inclusive, 0, V::Inclusive, 1,
                                                     0.9, true);
    frm_valdbledt_emissionCoefficient->setObjectName("frm_valdbledt_emissionCoefficient");
    auto * sides = new QWidget;
    auto * row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);
    rb_left = new QRadioButton("Left", sides);
    rb_left->setObjectName("rb_left");
    rb_right = new QRadioButton("Right", sides);
    rb_right->setObjectName("rb_right");
    rb_top = new QRadioButton("Top", sides);
    rb_top->setObjectName("rb_top");
    rb_bottom = new QRadioButton("Bottom", sides);
    rb_bottom->setObjectName("rb_bottom");
    for (QRadioButton * b : { rb_left, rb_right, rb_top, rb_bottom })
        row->addWidget(b);
    row->addStretch(1);
    rb_bottom->setChecked(true);
    grp_parameter->addRow(new QLabel("Side"), sides);
    setExplanation("This condition simulates a longwave radiation exchange between the selected area and a "
                   "surrounding.");
}

void Tfrm_FCAmbientRadiationParamsFrame::loadCondition(const MorFieldCond & cond) {
    loadChoosers(cond);
    QRadioButton * buttons[4] = { rb_left, rb_right, rb_top, rb_bottom };
    double value = 0;
    const ZBL::Parameter & left = cond.para[F::LEFT_EMISS_COEFF];
    // This default has to come before the loop, which overrides it. With left unset and top at
    // 0.8, left and 0.9 are chosen first, then the loop moves the check to top and the value to
    // 0.8.
    if (left.name.empty()) {
        rb_left->setChecked(true);
        value = 0.9;
    }
    for (int i = 0; i < 4; ++i) {
        const ZBL::Parameter & p = cond.para[SIDES[i]];
        if (!p.name.empty() && p.value > 0) {
            buttons[i]->setChecked(true);
            value = p.value;
        }
    }
    frm_valdbledt_emissionCoefficient->setValue(value);
}

bool Tfrm_FCAmbientRadiationParamsFrame::storeCondition(MorFieldCond & cond) {
    // Bottom is the fallback when none of the other three buttons is checked, matching the default
    // set in the constructor.
    int side = 3;
    if (rb_left->isChecked())
        side = 0;
    else if (rb_right->isChecked())
        side = 1;
    else if (rb_top->isChecked())
        side = 2;
    // Stored before the choosers, so a value that cannot be stored leaves the radiation reference
    // in the condition as it was.
    if (!storeValue(cond.para[SIDES[side]], "MorFieldCond::para_t", SIDES[side],
                    frm_valdbledt_emissionCoefficient->value(), "-", "emission coefficient value wrong.\n"))
        return false;
    storeChoosers(cond);
    return true;
}

bool Tfrm_FCAmbientRadiationParamsFrame::checkValues() {
    errorText.clear();
    return checkEdit(frm_valdbledt_emissionCoefficient, "emission coefficient value wrong.\n");
}

} // namespace MORVENA
