#include "post_processor/analysis/dialogs/Tfrm_IsoplethSettingsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"

Tfrm_IsoplethSettingsDialog::Tfrm_IsoplethSettingsDialog(QWidget * owner, ChartWindowServices & window,
                                                         PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    frm_IsoSet_1(new Tfrm_isoplethSettings(this)),
    btn_Ok(new QPushButton("OK", this)),
    m_isopleths(window, boxes)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("IsoplethSettingsDialog");
    setWindowTitle("Isopleth settings of current chart");
    frm_IsoSet_1->setObjectName("frm_IsoSet_1");
    btn_Ok->setObjectName("btn_Ok");
    btn_Ok->setDefault(true);

    Dim2DOutp * states = m_isopleths.UseCurrentChart();
    frm_IsoSet_1->SetSettings(states, m_isopleths.ChartSettings());
    frm_IsoSet_1->OnIsopleth = [this](Tfrm_isoplethSettings *, QCheckBox * box) { chk_isoplethClick(box); };
    connect(btn_Ok, &QPushButton::clicked, this, [this]() { btn_OkClick(); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(frm_IsoSet_1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    adjustSize();
}

void Tfrm_IsoplethSettingsDialog::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                          PLATFORM::MessageBoxes & boxes) {
    // only an isopleth chart has isopleths to choose
    ChartManager & charts = window.GetChartManager();
    if (charts.GetCurrentChart() == nullptr
        || charts.GetChartInfosOf(charts.GetCurrentChart()).GetChartType() != IsoplethModel::IsoplethChart)
        return;
    Tfrm_IsoplethSettingsDialog dialog(nullptr, window, boxes);
    runner.run(dialog);
}

void Tfrm_IsoplethSettingsDialog::chk_isoplethClick(QCheckBox * box) {
    Tfrm_isoplethModel::ApplyIsoplethBox(m_isopleths, box);
}

void Tfrm_IsoplethSettingsDialog::btn_OkClick() {
    IsoplethSettings curves;
    frm_IsoSet_1->GetSettings(curves);
    m_isopleths.StoreCurves(curves);
    closeWith(PLATFORM::mrOk);
}
