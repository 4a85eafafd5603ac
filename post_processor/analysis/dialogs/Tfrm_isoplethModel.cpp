#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Parameter.h"
#include "base/Unit.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"

Tfrm_isoplethModel::Tfrm_isoplethModel(QWidget * owner, ChartWindowServices & window,
                                       PLATFORM::MessageBoxes & boxes) :
    TwoSeriesDialog(owner, window, boxes, "frm_twflslctn_1"),
    m_isopleths(window, boxes)
{
    setObjectName("frm_isoplethModel");
    setWindowTitle("Isopleth Mould Prediction");
    setMinimumSize(610, 600);
    InitFrame(ZBL::Unit("C"), ZBL::Unit("%"), "Temperature", "Relative Humidity", true, 1.0);

    grp_isopleths = new QGroupBox("Isolpleths", this);
    grp_isopleths->setObjectName("grp_isopleths");
    frm_IsoSet_1 = new Tfrm_isoplethSettings(grp_isopleths);
    frm_IsoSet_1->setObjectName("frm_IsoSet_1");
    frm_IsoSet_1->OnIsopleth = [this](Tfrm_isoplethSettings *, QCheckBox * box) { chk_isoplethClick(box); };
    QVBoxLayout * groupLayout = new QVBoxLayout(grp_isopleths);
    groupLayout->addWidget(frm_IsoSet_1);
    m_modelArea->addWidget(grp_isopleths);

    btn_CreateChart->setText("Add New Chart");
    btn_CreateChart->setDefault(true);
    btn_Cancel->setText("Close");
    btn_Cancel->disconnect(this);
    connect(btn_Cancel, &QPushButton::clicked, this, [this]() { btn_CancelClick(); });
    AddInfoButton(std::string());
    btn_info->disconnect(this);
    btn_info->setEnabled(false);    // no description to show
    connect(btn_CreateChart, &QPushButton::clicked, this, [this]() { btn_CreateChartClick(); });
    FitClientArea();
}

namespace {

/*! The hours one state of the isopleth chart stands for: the typed step, or
    for a step that is not positive the step the common time grid samples
    with instead, one unit of the X data's time (\a begin carries that unit).
    Counting with the typed 0 h would give every isopleth 0 h above it. */
double hoursPerState(const ZBL::Parameter & step, const ZBL::Parameter & begin) {
    const ZBL::Unit hours("h");
    if (step.value > 0)
        return step.get_value(hours);
    try {
        return ZBL::Parameter("Time step", 1, begin.IO_unit).get_value(hours);
    }
    catch (const ZBL::Exception &) {
        return 1.0;    // no X data (yet): the grid's fallback of 1 h
    }
}

} // namespace

void Tfrm_isoplethModel::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                 PLATFORM::MessageBoxes & boxes) {
    RunModal<Tfrm_isoplethModel>(window, runner, boxes);
}

void Tfrm_isoplethModel::btn_CreateChartClick() {
    const TwoSeriesInputs in = Inputs();
    const double hours = hoursPerState(in.step, in.begin);
    if (m_isopleths.Create(in) == IsoplethModel::crCreated) {
        frm_IsoSet_1->EnableBoxes(true);
        frm_IsoSet_1->SetData(m_isopleths.StateData(), hours);
    } else {
        frm_IsoSet_1->EnableBoxes(false);
        frm_IsoSet_1->SetData(nullptr, hours);
    }
    frm_IsoSet_1->ShowTimes();
}

void Tfrm_isoplethModel::ApplyIsoplethBox(IsoplethModel & isopleths, QCheckBox * box) {
    if (!isopleths.CallbacksEnabled())
        return;
    if (!isopleths.ShowCurve(box->property("tag").toInt(), box->isChecked())) {
        isopleths.SetCallbacksEnabled(false);
        box->setChecked(false);
        isopleths.SetCallbacksEnabled(true);
    }
}

void Tfrm_isoplethModel::chk_isoplethClick(QCheckBox * box) {
    ApplyIsoplethBox(m_isopleths, box);
}

void Tfrm_isoplethModel::storeSettings() {
    IsoplethSettings curves;
    frm_IsoSet_1->GetSettings(curves);
    m_isopleths.StoreSettings(curves, hoursPerState(Frame()->TimeStep(), Frame()->TimeBegin()));
}

void Tfrm_isoplethModel::btn_CancelClick() {
    storeSettings();
    closeWith(PLATFORM::mrCancel);
}

void Tfrm_isoplethModel::reject() {
    storeSettings();
    TwoSeriesDialog::reject();
}
