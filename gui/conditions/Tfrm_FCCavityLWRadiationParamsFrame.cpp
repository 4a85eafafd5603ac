/*
 * Edits the long-wave exchange between the sides of a cavity, with one emission coefficient per
 * side and one check box per direction. A direction owns two neighbouring edits: 0 and 1 (left,
 * right) belong to x, 2 and 3 (top, bottom) to y. Loading, checking and storing all skip the pair
 * of a direction that is off, and the check box handlers disable its edits.
 */
#include "gui/conditions/Tfrm_FCCavityLWRadiationParamsFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "gui/common/ParameterRowsBox.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorFieldCond F;
typedef PLATFORM::BoundedValueCheck V;

// The index arithmetic below relies on this order: i / 2 gives the direction, 0 for x and 1 for y.
// SIDE_NAMES, the captions and the edits follow the same order.
const F::para_t SIDES[4] = { F::LEFT_EMISS_COEFF, F::RIGHT_EMISS_COEFF, F::TOP_EMISS_COEFF, F::BOTTOM_EMISS_COEFF };
const char * const SIDE_NAMES[4] = { "left", "right", "top", "bottom" };

} // namespace

Tfrm_FCCavityLWRadiationParamsFrame::Tfrm_FCCavityLWRadiationParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, false)
{
    const char * captions[4] = { "Left Emission Coeff.", "Right Emission Coeff.", "Top Emission Coeff.",
                                 "Bottom Emission Coeff." };
    const char * names[4] = { "frm_valdbledt_leftEmissionCoefficient", "frm_valdbledt_rightEmissionCoefficient",
                              "frm_valdbledt_topEmissionCoefficient", "frm_valdbledt_bottomEmissionCoefficient" };
    for (int i = 0; i < 4; ++i) {
        edits[i] = addValueEdit(captions[i], "-", V::Inclusive, 0, V::Inclusive, 1, 0.9, true);
        edits[i]->setObjectName(names[i]);
    }
    auto * boxes = new QWidget;
    auto * row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    chk_XDirection = new QCheckBox("X-Direction", boxes);
    chk_XDirection->setObjectName("chk_XDirection");
    chk_YDirection = new QCheckBox("Y_Direction", boxes);
    chk_YDirection->setObjectName("chk_YDirection");
    row->addWidget(chk_XDirection);
    row->addWidget(chk_YDirection);
    row->addStretch(1);
    grp_parameter->addRow(new QLabel("Exchange"), boxes);
    connect(chk_XDirection, &QCheckBox::toggled, this, [this]() { chk_XDirectionClick(); });
    connect(chk_YDirection, &QCheckBox::toggled, this, [this]() { chk_YDirectionClick(); });
    // The boxes start unchecked and have emitted nothing yet, so the handlers are called by hand
    // to disable all four edits.
    chk_XDirectionClick();
    chk_YDirectionClick();
    setExplanation("This condition simulates a longwave radiation exchange between the sides of an air filled "
                   "cavity.");
}

void Tfrm_FCCavityLWRadiationParamsFrame::chk_XDirectionClick() {
    edits[0]->setEnabled(chk_XDirection->isChecked());
    edits[1]->setEnabled(chk_XDirection->isChecked());
}

void Tfrm_FCCavityLWRadiationParamsFrame::chk_YDirectionClick() {
    edits[2]->setEnabled(chk_YDirection->isChecked());
    edits[3]->setEnabled(chk_YDirection->isChecked());
}

void Tfrm_FCCavityLWRadiationParamsFrame::loadCondition(const MorFieldCond & cond) {
    const bool on[2] = { cond.flag(F::LW_RADIATION_X), cond.flag(F::LW_RADIATION_Y) };
    for (int i = 0; i < 4; ++i)
        if (on[i / 2]) {
            const ZBL::Parameter & p = cond.para[SIDES[i]];
            // A coefficient without a name has never been set and shows 0.9, the same default the
            // constructor gives the edit.
            edits[i]->setValue(p.name.empty() ? 0.9 : p.value);
        }
    chk_XDirection->setChecked(on[0]);
    chk_YDirection->setChecked(on[1]);
    // setChecked() emits toggled only when the state changes, so the explicit calls bring the
    // edits in line in every case.
    chk_XDirectionClick();
    chk_YDirectionClick();
}

bool Tfrm_FCCavityLWRadiationParamsFrame::storeCondition(MorFieldCond & cond) {
    const bool on[2] = { chk_XDirection->isChecked(), chk_YDirection->isChecked() };
    for (int d = 0; d < 2; ++d) {
        cond.setFlag(d == 0 ? F::LW_RADIATION_X : F::LW_RADIATION_Y, on[d]);
        if (!on[d])
            continue;
        // Direction 0 covers the sides 0 and 1, direction 1 the sides 2 and 3. A direction that is
        // off has only its flag cleared; its coefficients stay in the condition. A failure returns
        // at once, so what was stored before it remains.
        for (int i = 2 * d; i < 2 * d + 2; ++i)
            if (!storeValue(cond.para[SIDES[i]], "MorFieldCond::para_t", SIDES[i], edits[i]->value(), "-",
                            std::string("emission coefficient value for ") + SIDE_NAMES[i] + " side wrong.\n"))
                return false;
    }
    return true;
}

bool Tfrm_FCCavityLWRadiationParamsFrame::checkValues() {
    errorText.clear();
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        const bool checked = i < 2 ? chk_XDirection->isChecked() : chk_YDirection->isChecked();
        // checkEdit() stands left of && so that it still runs for the remaining sides after one
        // has failed.
        if (checked)
            ok = checkEdit(edits[i], std::string("Emission coefficient value ") + SIDE_NAMES[i] + " side wrong.\n",
                           "\n") && ok;
    }
    return ok;
}

} // namespace MORVENA
