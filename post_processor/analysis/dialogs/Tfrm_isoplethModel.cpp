#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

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

void Tfrm_isoplethModel::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                 PLATFORM::MessageBoxes & boxes) {
    RunModal<Tfrm_isoplethModel>(window, runner, boxes);
}

void Tfrm_isoplethModel::btn_CreateChartClick() {
    const TwoSeriesInputs in = Inputs();
    const double hoursPerState = in.step.get_value(ZBL::Unit("h"));
    if (m_isopleths.Create(in) == IsoplethModel::crCreated) {
        frm_IsoSet_1->EnableBoxes(true);
        frm_IsoSet_1->SetData(m_isopleths.StateData(), hoursPerState);
    } else {
        frm_IsoSet_1->EnableBoxes(false);
        frm_IsoSet_1->SetData(nullptr, hoursPerState);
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
    m_isopleths.StoreSettings(curves, Frame()->TimeStep().get_value(ZBL::Unit("h")));
}

void Tfrm_isoplethModel::btn_CancelClick() {
    storeSettings();
    closeWith(PLATFORM::mrCancel);
}

void Tfrm_isoplethModel::reject() {
    storeSettings();
    TwoSeriesDialog::reject();
}
