#include "post_processor/analysis/dialogs/Tfrm_woodDamageWTA68.h"

#include <QPushButton>

#include "base/Unit.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"

const char * const Tfrm_woodDamageWTA68::Reference =
    "WTA Merkblatt 6-8: Feuchtetechnische Bewertung von Holzbauteilen - Vereinfachte Nachweise und "
    "Simulation. WTA Publications, Munich, chapter 6.4.1.";

Tfrm_woodDamageWTA68::Tfrm_woodDamageWTA68(QWidget * owner, ChartWindowServices & window,
                                           PLATFORM::MessageBoxes & boxes) :
    TwoSeriesDialog(owner, window, boxes, "frm_twflslctn_1")
{
    setObjectName("frm_woodDamageWTA68");
    setWindowTitle("Wood Damage Model according WTA 6.8");
    btn_CreateChart->setDefault(true);
    // the daily states: one every 24 h
    InitFrame(ZBL::Unit("C"), ZBL::Unit("%"), "Temperature", "Relative Humidity", false, 24.0);
    AddInfoButton(Reference);
    connect(btn_CreateChart, &QPushButton::clicked, this, [this]() { btn_CreateChartClick(); });
    FitClientArea();
}

void Tfrm_woodDamageWTA68::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                   PLATFORM::MessageBoxes & boxes) {
    RunModal<Tfrm_woodDamageWTA68>(window, runner, boxes);
}

void Tfrm_woodDamageWTA68::btn_CreateChartClick() {
    m_model.WoodDamage(Inputs());
    closeWith(PLATFORM::mrOk);
}
