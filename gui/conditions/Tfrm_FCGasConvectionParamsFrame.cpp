/*
 * Edits the buoyancy convection of a gas-filled cavity: gas, gas proportion, inclination and
 * direction. The gas is kept in the condition as a number equal to its position in the drop-down
 * list, and the direction as the single flag CONVECTION_X, where a cleared flag means y.
 * Inclination and proportion pass through the unit-aware value edits, so checkValues() tests them
 * before storeCondition() writes them.
 */
#include "gui/conditions/Tfrm_FCGasConvectionParamsFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "gui/common/KeywordText.h"
#include "gui/common/ParameterRowsBox.h"
#include "model/GasConvectionModel.h"
#include "model/KeywordList.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorFieldCond F;
typedef PLATFORM::BoundedValueCheck V;

} // namespace

Tfrm_FCGasConvectionParamsFrame::Tfrm_FCGasConvectionParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, false)
{
    cbb_fillingGas = new QComboBox;
    cbb_fillingGas->setObjectName("cbb_fillingGas");
    const char * const gasEnum = "GasConvectionModel::gasType_t";
    // Entries are added in enum order because the list index itself is stored as the gas type;
    // sorting or leaving out an entry would change the meaning of stored conditions.
    for (int g = 0; g < GasConvectionModel::NUM_GAS; ++g)
        cbb_fillingGas->addItem(QString::fromStdString(KeywordText::describe(gasEnum, g)));
    cbb_fillingGas->setCurrentIndex(0);
    grp_parameter->addRow(new QLabel("Filling Gas"), cbb_fillingGas);
    frm_valdbledit_gasProportion = addValueEdit("Gas Proportion", "%", V::Inclusive, 0, V::Inclusive, 100, 100, false);
    frm_valdbledit_gasProportion->setObjectName("frm_valdbledit_gasProportion");
    frm_valdbledit_gapInclination = addValueEdit("Inclination", "\u00b0 ", V::Inclusive, 0, V::Inclusive, 45, 0, false);
    frm_valdbledit_gapInclination->setObjectName("frm_valdbledit_gapInclination");
    // The user cannot change this value, yet it is still loaded, checked and stored like the
    // others.
    frm_valdbledit_gapInclination->setEnabled(false);
    auto * directions = new QWidget;
    directions->setObjectName("pnl_convectionDirection");
    auto * row = new QHBoxLayout(directions);
    row->setContentsMargins(0, 0, 0, 0);
    rb_xdirection = new QRadioButton("X Direction", directions);
    rb_xdirection->setObjectName("rb_xdirection");
    rb_ydirection = new QRadioButton("Y Direction", directions);
    rb_ydirection->setObjectName("rb_ydirection");
    row->addWidget(rb_xdirection);
    row->addWidget(rb_ydirection);
    row->addStretch(1);
    // The two buttons share a parent, so Qt keeps them exclusive, and checking one here means a
    // direction is always chosen.
    rb_xdirection->setChecked(true);
    grp_parameter->addRow(new QLabel("Convection Direction"), directions);
    setExplanation("This condition models the influence of bouyancy processes in gas filled cavities on thermal "
                   "transport.\n"
                   "The model from EN 673 will be used in order to calculate a thermal conductivity of the gas due "
                   "to current temperature difference.\n"
                   "The model from standard is created in order to calculate glazing systems.\n"
                   "Therefore the gas mixture is also adjustable.\n"
                   "Inclination of gap is only defined by convection direction.\n"
                   "If transport is in x-direction it is an vertical gap otherwise a horizontal one.\n");
}

void Tfrm_FCGasConvectionParamsFrame::loadCondition(const MorFieldCond & cond) {
    if (cond.flag(F::CONVECTION_X))
        rb_xdirection->setChecked(true);
    else
        rb_ydirection->setChecked(true);
    const ZBL::Parameter & gas = cond.para[F::GC_GASTYPE];
    int index = 0;
    // A stored 2 selects entry 2, while an unset gas or a number outside 1 to 3 falls back to
    // entry 0. A stored 0 ends up there as well.
    if (!gas.name.empty() && gas.value >= 1 && gas.value < 4)
        index = static_cast<int>(gas.value);
    cbb_fillingGas->setCurrentIndex(index);
    const ZBL::Parameter & incl = cond.para[F::GC_INCLINATION];
    // The value is read in degrees, the unit storeCondition() writes, whatever unit the parameter
    // holds internally; an unset one shows 0.
    frm_valdbledit_gapInclination->setValue(incl.name.empty() ? 0 : incl.get_value(ZBL::Unit("Deg")));
    const ZBL::Parameter & prop = cond.para[F::GC_GASPROPORTION];
    frm_valdbledit_gasProportion->setValue(prop.name.empty() ? 100 : prop.get_value(ZBL::Unit("%")));
}

bool Tfrm_FCGasConvectionParamsFrame::storeCondition(MorFieldCond & cond) {
    // Direction and gas cannot fail and are written first, so they are already changed in the
    // condition when one of the values below makes this return false.
    cond.setFlag(F::CONVECTION_X, rb_xdirection->isChecked());
    cond.para[F::GC_GASTYPE].set(KeywordList::Keyword("MorFieldCond::para_t", F::GC_GASTYPE),
                                 cbb_fillingGas->currentIndex(), "-");
    // The && stops at the first failure: when the inclination cannot be stored, the proportion is
    // not tried.
    return storeValue(cond.para[F::GC_INCLINATION], "MorFieldCond::para_t", F::GC_INCLINATION,
                      frm_valdbledit_gapInclination->value(), "Deg", "Gap inclination wrong.\n") &&
           storeValue(cond.para[F::GC_GASPROPORTION], "MorFieldCond::para_t", F::GC_GASPROPORTION,
                      frm_valdbledit_gasProportion->value(), "%", "Gas proportion wrong.\n");
}

bool Tfrm_FCGasConvectionParamsFrame::checkValues() {
    errorText.clear();
    // Both results are taken before they are combined, so a wrong inclination does not keep the
    // proportion from being checked.
    const bool inclination = checkEdit(frm_valdbledit_gapInclination, "Gap inclination value wrong.\n");
    const bool proportion = checkEdit(frm_valdbledit_gasProportion, "Gas proportion value wrong.\n");
    return inclination && proportion;
}

} // namespace MORVENA
