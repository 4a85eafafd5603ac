/*
 * Lets the user give air exchange either as a change rate or as a flow rate, beside the
 * temperature, humidity and VOC density of the air. The flag MorFieldCond::USE_FLOWRATE carries
 * the choice: loadCondition() turns it into the radio buttons and storeCondition() turns the
 * buttons back into the flag. Both the buttons and the load path go through setFlowKind(), which
 * keeps the buttons and the two rate choosers in step.
 */
#include "gui/conditions/Tfrm_FCAirChangeParamsFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/conditions/Tfrm_climateSelection.h"

namespace MORVENA {

Tfrm_FCAirChangeParamsFrame::Tfrm_FCAirChangeParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    auto * kindRow = new QWidget(grp_climate);
    kindRow->setObjectName("pnl_flowKind");
    auto * row = new QHBoxLayout(kindRow);
    row->setContentsMargins(0, 0, 0, 0);
    lbl_flowKindCaption = new QLabel("Flow Kind:", kindRow);
    lbl_flowKindCaption->setObjectName("lbl_flowKindCaption");
    rb_airChange = new QRadioButton("Air Change Rate", kindRow);
    rb_airChange->setObjectName("rb_airChange");
    rb_airFlow = new QRadioButton("Air Flow Rate", kindRow);
    rb_airFlow->setObjectName("rb_airFlow");
    row->addWidget(lbl_flowKindCaption);
    row->addWidget(rb_airChange);
    row->addWidget(rb_airFlow);
    row->addStretch(1);
    grp_climate->layout()->addWidget(kindRow);
    airChangeRate = addChooser("Air Change Rate", MorClimateCond::AIRCHANGERATE);
    airFlowRate = addChooser("Air Flow Rate", MorClimateCond::AIRFLOWRATE);
    addChooser("Air Temperature", MorClimateCond::TEMPER);
    addChooser("Air Relative Humidity", MorClimateCond::RELHUM);
    addChooser("Air VOC Density", MorClimateCond::VOCDENSG);
    noParameter();
    setExplanation("This condition simulates air exchange between a air filled cavity and outside."
                   "Air flow can be given as air change rate (related to cavity volume) or air flow rate (volume "
                   "flux).\n"
                   "Setting of VOC density is only necessary in case of switched on VOC transport.\n");
    setFlowKind(true);
    // Qt does not emit clicked for setChecked(), so setFlowKind() can set the buttons without
    // being called again from here.
    connect(rb_airChange, &QRadioButton::clicked, this, [this]() { setFlowKind(rb_airChange->isChecked()); });
    connect(rb_airFlow, &QRadioButton::clicked, this, [this]() { setFlowKind(rb_airChange->isChecked()); });
}

void Tfrm_FCAirChangeParamsFrame::setFlowKind(bool airChange) {
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive group, so
    // for false it is the second call that moves the check to rb_airFlow.
    rb_airChange->setChecked(airChange);
    rb_airFlow->setChecked(!airChange);
    airChangeRate->setControlsEnabled(airChange);
    airFlowRate->setControlsEnabled(!airChange);
}

void Tfrm_FCAirChangeParamsFrame::loadCondition(const MorFieldCond & cond) {
    setFlowKind(!cond.flag(MorFieldCond::USE_FLOWRATE));
    loadChoosers(cond);
}

bool Tfrm_FCAirChangeParamsFrame::storeCondition(MorFieldCond & cond) {
    const bool flow = rb_airFlow->isChecked();
    cond.setFlag(MorFieldCond::USE_FLOWRATE, flow);
    for (Tfrm_climateSelection * c : choosers) {
        // With air flow checked the skipped chooser is airChangeRate, otherwise airFlowRate; the
        // three choosers for the air itself are stored in both cases.
        if (c == (flow ? airChangeRate : airFlowRate))
            continue;   // the rate of the other kind keeps its name
        cond.climateCondNames[c->type()] = c->climateCondName();
    }
    return true;
}

} // namespace MORVENA
