#include "post_processor/analysis/dialogs/Tfrm_ViitanenWoodDegradation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "base/Unit.h"
#include "platform/gui/ModalRunner.h"

const char * const Tfrm_ViitanenWoodDegradation::Reference =
    "Viitanen H., Toratti T., Makkonen L., Peuhkuri R., Ojanen T., Ruokolainen L., Raisanen J.: Towards "
    "modelling of decay risk of wooden materials. European Journal of Wood and Wood Products 68 (2010), "
    "303-313.";

Tfrm_ViitanenWoodDegradation::Tfrm_ViitanenWoodDegradation(QWidget * owner, ChartWindowServices & window,
                                                           PLATFORM::MessageBoxes & boxes) :
    TwoSeriesDialog(owner, window, boxes, "frm_twoflsel_1")
{
    setObjectName("frm_ViitanenWoodDegradation");
    setWindowTitle("Wood Degradation with VTT Model");
    InitFrame(ZBL::Unit("C"), ZBL::Unit("%"), "Temperature", "Relative Humidity", true, 1.0);

    QGroupBox * group = AddModelGroup();
    lbl_material = new QLabel("Activation", group);
    lbl_material->setObjectName("lbl_material");
    cbb_material = new QComboBox(group);
    cbb_material->setObjectName("cbb_material");
    // the activation start is the item's index itself
    cbb_material->addItems({ "Initial value 0, Activation with 1", "Initial value 1, Activation with 1",
                             "Initial value 0, Activation with 0" });
    cbb_material->setCurrentIndex(0);
    QGridLayout * grid = new QGridLayout(group);
    grid->addWidget(lbl_material, 0, 0);
    grid->addWidget(cbb_material, 0, 1);
    grid->addWidget(chk_createNewChart, 1, 1);
    grid->setColumnStretch(1, 1);

    AddInfoButton(Reference);
    connect(btn_CreateChart, &QPushButton::clicked, this, [this]() { btn_CreateChartClick(); });
    FitClientArea();
}

void Tfrm_ViitanenWoodDegradation::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                           PLATFORM::MessageBoxes & boxes) {
    RunModal<Tfrm_ViitanenWoodDegradation>(window, runner, boxes);
}

void Tfrm_ViitanenWoodDegradation::btn_CreateChartClick() {
    m_model.WoodDegradation(Inputs(), cbb_material->currentIndex());
    UpdateNewChartBox();
}
