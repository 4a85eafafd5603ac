/*
 * Edits the moisture source of the WTA convection model: three climate references, three values
 * and the flow direction. Unlike the frames that use the condition's own names and parameters,
 * this one keeps references and values in cond.wtaModel, while the direction stays in the
 * condition's CONVECTION_X flag. checkValues() tests the edits, and storeCondition() then writes
 * values, names and flag in that order.
 */
#include "gui/conditions/Tfrm_FCWTAConvectionModelParams.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "gui/common/ParameterRowsBox.h"
#include "gui/conditions/Tfrm_climateSelection.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorFieldCond F;
typedef WTAConvectionModel W;
typedef PLATFORM::BoundedValueCheck V;

// Goes to storeValue() with a CMP_ index, because the values here belong to the model's parameters
// and not to MorFieldCond::para_t.
const char * const PARA_ENUM = "WTAConvectionModel::convectionModelParam_t";

} // namespace

Tfrm_FCWTAConvectionModelParams::Tfrm_FCWTAConvectionModelParams(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    // Indoor and outdoor temperature are choosers of the same type, so loadChoosers() and
    // storeChoosers(), which index by type, would mix them up. The pointers are kept to address
    // each chooser by its role.
    indoorTemperature = addChooser("Indoor Temperatur", MorClimateCond::TEMPER);
    indoorHumidity = addChooser("Indoor relative Humidity", MorClimateCond::RELHUM);
    outdoorTemperature = addChooser("Outdoor Temperatur", MorClimateCond::TEMPER);
    frm_valdbledit_q50 = addValueEdit("q_50", "m3/m2h", V::Inclusive, 0, V::NoBound, 0, 0, true);
    frm_valdbledit_q50->setObjectName("frm_valdbledit_q50");
    // The lower bound is exclusive here: a height of 0 is refused, whereas q_50 and the pressure
    // difference may be 0. The edit starts at 3 m.
    frm_valdbledit_airSpaceHeight = addValueEdit("Air Space Height", "m", V::Exclusive, 0, V::NoBound, 0, 3, true);
    frm_valdbledit_airSpaceHeight->setObjectName("frm_valdbledit_airSpaceHeight");
    frm_valdbledit_pressureDiffMech =
        addValueEdit("Pressure Difference \r\nmechanical Ventilation", "Pa", V::Inclusive, 0, V::NoBound, 0, 0, true);
    frm_valdbledit_pressureDiffMech->setObjectName("frm_valdbledit_pressureDiffMech");
    auto * directions = new QWidget;
    auto * row = new QHBoxLayout(directions);
    row->setContentsMargins(0, 0, 0, 0);
    rb_XFlowDirection = new QRadioButton("X Flow Direction", directions);
    rb_XFlowDirection->setObjectName("rb_XFlowDirection");
    rb_YFlowDirection = new QRadioButton("Y Flow Direction", directions);
    rb_YFlowDirection->setObjectName("rb_YFlowDirection");
    row->addWidget(rb_XFlowDirection);
    row->addWidget(rb_YFlowDirection);
    row->addStretch(1);
    rb_YFlowDirection->setChecked(true);
    grp_parameter->addRow(new QLabel("Flow Direction"), directions);
    setExplanation("This condition simulates a moisture source as drying reserve for wooden roof and ceiling "
                   "structures"
                   "according DIN 68800-2 and WTA 6.2.\n");
}

void Tfrm_FCWTAConvectionModelParams::loadCondition(const MorFieldCond & cond) {
    const W & m = cond.wtaModel;
    indoorTemperature->selectClimateCond(m.climateCondNames[W::CMC_INDOOR_TEMPER]);
    indoorHumidity->selectClimateCond(m.climateCondNames[W::CMC_INDOOR_RELHUM]);
    outdoorTemperature->selectClimateCond(m.climateCondNames[W::CMC_OUTDOOR_TEMPER]);
    // A parameter without a name is unset and leaves its edit as it is, so a fresh frame keeps
    // showing the constructor's default, such as 3 m for the height.
    const auto load = [](const ZBL::Parameter & p, PLATFORM::Tfrm_validatingDoubleEdit * edit, const char * unit) {
        if (!p.name.empty())
            edit->setValue(p.get_value(ZBL::Unit(unit)));
    };
    load(m.para[W::CMP_Q50], frm_valdbledit_q50, "m3/m2h");
    load(m.para[W::CMP_HEIGHT], frm_valdbledit_airSpaceHeight, "m");
    load(m.para[W::CMP_DIFFPRESSURE_MECH], frm_valdbledit_pressureDiffMech, "Pa");
    if (cond.flag(F::CONVECTION_X))
        rb_XFlowDirection->setChecked(true);
    else
        rb_YFlowDirection->setChecked(true);
}

bool Tfrm_FCWTAConvectionModelParams::storeCondition(MorFieldCond & cond) {
    W & m = cond.wtaModel;
    // The || chain stops at the first value that cannot be stored. Names and flags are then
    // untouched, but values stored earlier in the chain stay changed.
    if (!storeValue(m.para[W::CMP_Q50], PARA_ENUM, W::CMP_Q50, frm_valdbledit_q50->value(), "m3/m2h",
                    "q_50 value wrong.\n") ||
        !storeValue(m.para[W::CMP_HEIGHT], PARA_ENUM, W::CMP_HEIGHT, frm_valdbledit_airSpaceHeight->value(), "m",
                    "Air space height wrong.\n") ||
        !storeValue(m.para[W::CMP_DIFFPRESSURE_MECH], PARA_ENUM, W::CMP_DIFFPRESSURE_MECH,
                    frm_valdbledit_pressureDiffMech->value(), "Pa",
                    "Pressure difference due to mechanical ventilation wrong.\n"))
        return false;
    m.climateCondNames[W::CMC_INDOOR_TEMPER] = indoorTemperature->climateCondName();
    m.climateCondNames[W::CMC_INDOOR_RELHUM] = indoorHumidity->climateCondName();
    m.climateCondNames[W::CMC_OUTDOOR_TEMPER] = outdoorTemperature->climateCondName();
    // All flags of the condition are dropped, not only the direction, so any flag this kind should
    // keep must be set after this line. Y flow is stored as the absence of CONVECTION_X, which is
    // how loadCondition() reads it.
    cond.clearFlags();
    if (rb_XFlowDirection->isChecked())
        cond.setFlag(F::CONVECTION_X, true);
    return true;
}

bool Tfrm_FCWTAConvectionModelParams::checkValues() {
    errorText.clear();
    // Each edit is checked into its own variable first; joining the calls directly with && would
    // skip the later edits after a failure.
    const bool q50 = checkEdit(frm_valdbledit_q50, "q_50 value wrong.\n");
    const bool height = checkEdit(frm_valdbledit_airSpaceHeight, "Height of air space wrong.\n");
    const bool pressure = checkEdit(frm_valdbledit_pressureDiffMech,
                                    "Pressure difference due to mechanical ventilation wrong.\n");
    return q50 && height && pressure;
}

} // namespace MORVENA
